/*
 * Checks workshop display rules at three levels: the text and layout decisions in WorkshopText,
 * the cards that draw them, and the sessions page fed by a WorkShopSessionBloc. The helpers
 * workshop() and session() build records through the same fromJson the app uses, so the JSON type
 * of a value counts as much as its content. The page test needs the sandbox server and its
 * fixtures; the others work on plain records. Its two pages share one bloc, so what the first
 * loaded is still there when the second is built.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <memory>

#include "app/screens/live_views/workshops.h"
#include "tests/app/support/home_fixture.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace workshops_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Without extra this is a recurring workshop that is payable and not yet bought. Members of extra
// replace those of the same name, so a test names just what differs, such as is_purchased "1".
WorkShop workshop(const char* id, Json extra = Json::object()) {
    Json map = {{"id", id},
                {"title", "Essay clinic"},
                {"description", "<p>Four evenings</p>"},
                {"image", ""},
                {"start_date", "2026-12-22 18:00:00"},
                {"end_date", "2027-01-12 20:00:00"},
                {"duration", "90"},
                {"price", "499"},
                {"mrp", "999"},
                {"is_recurring", "1"},
                {"allow_payment", "1"},
                {"is_purchased", "0"},
                {"status", "Upcoming"},
                {"meeting_link", "https://meet.example/x"}};
    for (const auto& [key, value] : extra.items()) map[key] = value;
    return WorkShop::fromJson(map);
}

// allowJoin is a Json value rather than a text so that callers can pass the number 1 or the text
// "1", which the join rule tells apart.
WorkShopSession session(const char* title, Json allowJoin) {
    return WorkShopSession::fromJson({{"id", "1"},
                                      {"title", title},
                                      {"start_datetime", "2026-12-22 18:00:00"},
                                      {"end_datetime", "2026-12-22 20:00:00"},
                                      {"meeting_link", "https://meet.example/s"},
                                      {"allow_join", std::move(allowJoin)},
                                      {"status", "Live"}});
}

TEST(WorkshopText, PricesDurationsAndSummaries) {
    for (const char* free : {"0", "-3", "-10"}) EXPECT_EQ(WorkshopText::priceText(free), u"FREE"_qs) << free;
    EXPECT_EQ(WorkshopText::priceText("499"), u"₹ 499"_qs);
    // The second argument set to false drops the blank after the currency sign, the form used for
    // the struck list price on the card.
    EXPECT_EQ(WorkshopText::priceText("499", false), u"₹499"_qs);
    EXPECT_EQ(WorkshopText::priceText(499), u"₹ 499"_qs);

    EXPECT_EQ(WorkshopText::getDuration(45), u"45min"_qs);
    EXPECT_EQ(WorkshopText::getDuration(60), u"1hr"_qs);
    EXPECT_EQ(WorkshopText::getDuration(90), u"1hr 30min"_qs);
    // 150 minutes are two full hours and 30 left over. A zero part is left out, as 45 and 60 show.
    EXPECT_EQ(WorkshopText::getDuration(150), u"2hr 30min"_qs);

    const QString exact = QString(u"a"_qs).repeated(140) + u" bcdefghij"_qs;  // 150 characters
    ASSERT_EQ(exact.size(), 150);
    // The tags add 7 characters, making 157 in all, yet the text returns whole because the limit
    // of 150 applies after they are removed.
    EXPECT_EQ(WorkshopText::getTwoLineSummary(u"<p>"_qs + exact + u"</p>"_qs), exact);
    const QString longer = exact + u"j"_qs;  // 151: cut at the last blank within 150
    // The only blank stands at index 140, so the cut keeps the 140 letters before it, drops the
    // started word and appends the ellipsis with a slash.
    EXPECT_EQ(WorkshopText::getTwoLineSummary(longer), QString(u"a"_qs).repeated(140) + u"…/"_qs);
    // Characters count as the text's UTF-16 units, after the markup is gone.
    EXPECT_EQ(WorkshopText::getTwoLineSummary(u"<b>₹ 499 &amp; more</b>"_qs), u"₹ 499 & more"_qs);
}

TEST(WorkshopText, DetailsRules) {
    const WorkShop payable = workshop("32");
    EXPECT_TRUE(WorkshopText::buyShown(payable));
    // The three gaps follow the state of the workshop: 150 while the buy area is shown, 20 once
    // bought, and 10 when it is neither bought nor payable.
    EXPECT_EQ(WorkshopText::bottomGap(payable), 150);
    EXPECT_EQ(WorkshopText::firstTab(payable), 0);
    const WorkShop bought = workshop("31", {{"is_purchased", "1"}});
    EXPECT_FALSE(WorkshopText::buyShown(bought));
    EXPECT_EQ(WorkshopText::bottomGap(bought), 20);
    EXPECT_EQ(WorkshopText::firstTab(bought), 1) << "a purchased recurring workshop opens on Sessions";
    const WorkShop once = workshop("33", {{"is_recurring", "0"}, {"allow_payment", "0"}});
    EXPECT_EQ(WorkshopText::bottomGap(once), 10);
    EXPECT_EQ(WorkshopText::firstTab(once), 0);

    EXPECT_TRUE(WorkshopText::mayJoin(session("s", 1)));
    EXPECT_FALSE(WorkshopText::mayJoin(session("s", 0)));
    EXPECT_FALSE(WorkshopText::mayJoin(session("s", "1"))) << "the text \"1\" does not open joining";
}

TEST(WorkshopCard, ShowsSpacedPriceStruckListPriceAndDiscount) {
    WorkshopCard card(workshop("32"), {});
    EXPECT_EQ(card.findChild<QLabel*>(u"workshopPrice"_qs)->text(), u"₹ 499"_qs);
    EXPECT_EQ(card.findChild<QLabel*>(u"workshopMrp"_qs)->text(), u"₹999"_qs);
    // 499 against 999 is a discount of just over 50 percent. Only the ending is compared, so the
    // rounding of the number is left open here.
    EXPECT_TRUE(card.findChild<QLabel*>(u"workshopDiscount"_qs)->text().endsWith(u"% Off"_qs));
    WorkshopCard free(workshop("34", {{"price", "0"}}), {});
    EXPECT_EQ(free.findChild<QLabel*>(u"workshopPrice"_qs)->text(), u"FREE"_qs);
    // The list price is still 999 in this record, but a free workshop gets no label for it at all,
    // rather than an empty or hidden one.
    EXPECT_EQ(free.findChild<QLabel*>(u"workshopMrp"_qs), nullptr);
}

class WorkshopSessionsScreenTest : public home_test::HomeTest {
public:
    void SetUp() override {
        // The fixtures supply the sessions of workshops 31 and 32 that the test counts. The path
        // is joined at compile time, so the macro has to expand to a string literal.
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        HomeTest::SetUp();
    }
};

TEST_F(WorkshopSessionsScreenTest, BAfterAShowsOnlyBsSessionsAndLoadsUntilThen) {
    auto sessions = std::make_shared<WorkShopSessionBloc>(network);
    WorkshopSessionsScreen first(u"31"_qs, 20, sessions);
    sessions->add(FetchWorkShopSessionEvent{u"31"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return first.cards().size() == 2; }, 5s));

    // Built while the shared bloc still holds the two sessions of workshop 31. The page has to
    // compare the workshop id and show loading until its own sessions come.
    WorkshopSessionsScreen second(u"32"_qs, 20, sessions);
    EXPECT_TRUE(second.showsLoading()) << "the previous workshop's sessions are not shown";
    EXPECT_TRUE(second.cards().empty());
    sessions->add(FetchWorkShopSessionEvent{u"32"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return second.cards().size() == 1; }, 5s));
    // The bloc now carries the sessions of 32. The first page must ignore that state and keep its
    // two cards.
    EXPECT_EQ(first.cards().size(), 2u) << "the first page keeps its own sessions";
}

TEST(WorkshopSessionCard, JoinsOnlyWithTheNumberOne) {
    int joined = 0;
    WorkshopSessionCard closed(session("s", "1"), [&](const WorkShopSession&) { ++joined; });
    WorkshopSessionCard open(session("s", 1), [&](const WorkShopSession&) { ++joined; });
    // The button exists on the closed card as well, so the refusal lies in what a click does and
    // not in a missing button.
    closed.findChild<QAbstractButton*>(u"joinSession"_qs)->click();
    EXPECT_EQ(joined, 0);
    open.findChild<QAbstractButton*>(u"joinSession"_qs)->click();
    EXPECT_EQ(joined, 1);
}

}  // namespace workshops_test
}  // namespace app
