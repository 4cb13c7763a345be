/*
 * Opens the quick links screen on a sandbox reply and checks what takes the place of its content:
 * a grid of cards, an empty notice or an error text. The reply is registered before the screen is
 * opened, and the helper then waits for the bloc to finish loading. The page behind a card is
 * swapped for a plain label, so a test can see which address was opened without loading it.
 */
#include <QLabel>
#include <QScrollArea>

#include "app/screens/quick_links/quick_links.h"
#include "app/ui/no_data.h"
#include "app/ui/quick_link_card.h"
#include "tests/app/home_extras/home_extras_fixture.h"

namespace home_extras_test {
namespace {

// The id runs through the title, the address and the sorting parameter, so a card can be told from
// the others by any of them. The date can be replaced to make a single link unreadable.
Json link(const std::string& id, const std::string& datetime = "2026-12-01 10:30:00") {
    return Json{{"id", id},          {"title", "Link " + id},
                {"image", ""},       {"link", "https://example.org/page/" + id},
                {"description", ""}, {"sortingparam", id},
                {"status", "1"},     {"datetime", datetime}};
}

class QuickLinksTest : public HomeExtrasTest {
protected:
    app::QuickLinks* openWith(Json body) {
        server.addRoute("GET", "get/quick_links", sandbox::SandboxResponse::json(std::move(body)));
        auto* screen = openScreen(new app::QuickLinks(u"Quick Links"_qs), u"QuickLinks"_qs);
        // Waits for the bloc to leave its initial state as well as loading, and the events
        // processed afterwards let the screen build its content from the final state.
        testing_support::waitUntil([&] {
            const auto& state = providers.get<app::QuickLinksBloc>()->state();
            return !std::holds_alternative<app::QuickLinkLoading>(state) &&
                   !std::holds_alternative<app::QuickLinkInitial>(state);
        });
        QCoreApplication::processEvents();
        return screen;
    }
};

TEST_F(QuickLinksTest, TheFirstPageShowsAsAGridOfCardsWhoseViewOpensTheLink) {
    QString opened;
    // Must be set before the card is tapped. It notes the address it is given and returns a label
    // as the page, which the end of the test finds on top of the navigator.
    app::QuickLinkCard::setPageFactory([&](const QString& address) {
        opened = address;
        return new QLabel(address);
    });
    app::QuickLinks* screen = openWith(reply(Json::array({link("1"), link("2"), link("3")})));
    ASSERT_EQ(server.requests().size(), 1u);
    // The first page is requested with an offset of zero.
    EXPECT_EQ(server.requests()[0].param("start"), "0");

    auto cards = screen->content()->findChildren<app::QuickLinkCard*>();
    ASSERT_EQ(cards.size(), 3);
    // findChildren follows the object tree and says nothing about places on the screen. Sorting by
    // window position, top to bottom and then left to right, gives the order a reader sees.
    std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    // Two columns in the server's order, each cell 280 high.
    EXPECT_EQ(cards[0]->link().id, "1");
    EXPECT_EQ(cards[1]->link().id, "2");
    EXPECT_EQ(cards[2]->link().id, "3");
    // Cards 1 and 2 share the first row. Card 3 starts the second row, directly under card 1.
    EXPECT_EQ(cards[0]->y(), cards[1]->y());
    EXPECT_LT(cards[0]->x(), cards[1]->x());
    EXPECT_EQ(cards[2]->x(), cards[0]->x());
    for (auto* card : cards) EXPECT_EQ(card->height(), 280);

    // The second card is used so that a view button wired to the first link would be noticed.
    click(cards[1]->viewButton());
    EXPECT_TRUE(testing_support::waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, u"https://example.org/page/2"_qs);
    auto* page = qobject_cast<QLabel*>(nav.topRoute());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->text(), opened);
}

TEST_F(QuickLinksTest, AnEmptyListOrAnUnreadableReplyShowsWhy) {
    struct Case {
        const char* name;
        Json body;
        bool empty;  // else the failure's text
    };
    // The link in this reply is readable. The missing "msg" alone makes the whole reply fail.
    Json noMsg = reply(Json::array({link("1")}));
    noMsg.erase("msg");
    // In the last case the first link is fine and the second has a word for its date. No card may
    // appear then, so one bad entry fails the list as a whole.
    const Case cases[] = {
        {"empty list", reply(Json::array()), true},
        {"no msg", noMsg, false},
        {"bad datetime", reply(Json::array({link("1"), link("2", "yesterday")})), false},
    };
    for (const Case& c : cases) {
        app::QuickLinks* screen = openWith(c.body);
        if (c.empty) {
            auto* empty = qobject_cast<app::NoData*>(screen->content());
            ASSERT_TRUE(empty) << c.name;
            EXPECT_EQ(empty->message(), u"No Quick Links"_qs);
        } else {
            auto* text = screen->content()->findChild<QLabel*>(u"quickLinkError"_qs);
            ASSERT_TRUE(text) << c.name;
            EXPECT_FALSE(text->text().isEmpty()) << c.name;
            EXPECT_TRUE(screen->content()->findChildren<app::QuickLinkCard*>().isEmpty()) << c.name;
        }
        // Returns to the plain first route so that the next case opens its own screen, and the
        // short spin lets the closed one go.
        nav.pop();
        testing_support::spin(std::chrono::milliseconds(10));
    }
}

}  // namespace
}  // namespace home_extras_test
