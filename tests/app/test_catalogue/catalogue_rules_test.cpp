/*
 * Checks the rules that turn catalogue records into what the screens show: the series a list keeps
 * and the topics it subscribes, the state of a test card, the tabs of a series, the price of a
 * purchase and the subjects listed. Records start as JSON from the catalogue's builders, are
 * changed key by key and go through the app's own fromJson, so parsing is exercised together with
 * the rule. The card rules take the current time as an argument, which lets one fixed moment
 * decide every window. The larger tests walk a table of cases, with SCOPED_TRACE naming the row
 * that failed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flavors/flavor_config.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_series_routes.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_series/test_card_rules.h"
#include "app/screens/test_series/test_series_list_row.h"
#include "app/screens/test_series/test_series_subjects.h"
#include "app/screens/test_series/test_title_tabs.h"
#include "tests/app/test_catalogue/catalogue_data.h"

namespace test_catalogue_test {
namespace {

using app::TestCardRules;
using app::TestSeriesData;
using app::TestSeriesListRow;

// Parses the records in the order given, which the expected ids and topics below depend on.
std::vector<TestSeriesData> seriesList(const std::vector<Json>& list) {
    std::vector<TestSeriesData> out;
    for (const Json& one : list) out.push_back(TestSeriesData::fromJson(one));
    return out;
}

// Reduces a list to its ids, so that one comparison covers which series are there and in what
// order.
std::vector<std::string> ids(const std::vector<TestSeriesData>& list) {
    std::vector<std::string> out;
    for (const TestSeriesData& one : list) out.push_back(TestSeriesData::text(one.id));
    return out;
}

// The topics start with the flavor's package name. It is read at the time of the call, so the
// expectations hold for whichever flavor is configured.
QString pkg() { return app::FlavorConfig::instance().packageName; }

// Which series each list shows, and which topics a server list subscribes.
TEST(CatalogueRulesTest, EachListKeepsItsSeriesAndSubscribesItsTopics) {
    // A price below zero is not the same as free: series 2 stays in the AllTestSeries list, while
    // series 1 at price 0 is left out.
    Json markerPrice = series("2", "-3");
    Json paid = series("4", "499", "1", "0", "1");
    // The slug differs from the usual "slug-4", so the expected topic shows that it is built from
    // the slug and not from the id.
    paid["testseries_slug"] = "bought";
    // Between them the seven records cover a zero, a negative and a fractional price, a bought
    // series, one with no tests at all (3), and two with PDFs alone (5 and 6).
    const std::vector<Json> received{series("1", "0"),
                                     markerPrice,
                                     series("3", "499", "0", "0"),
                                     paid,
                                     series("5", "499", "0", "2"),
                                     series("6", "499", "0", "5"),
                                     series("7", "12.5", "2")};
    // An empty `topics` means that the list subscribes nothing.
    struct Case {
        const char* row;
        std::vector<std::string> shown;
        QStringList topics;
    };
    // AllTestSeries drops 1 for its price and 3 for having no tests, and subscribes what it shows:
    // a series not bought gets "-np-" before its slug, and the bought one does not. MyTestSeries
    // hides 3 but still subscribes it. LiveTestSeries shows the same six series as MyTestSeries
    // without any topics.
    const Case cases[] = {
        {"AllTestSeries",
         {"2", "4", "5", "6", "7"},
         {pkg() + u"-np-slug-2"_qs, pkg() + u"-bought"_qs, pkg() + u"-np-slug-5"_qs, pkg() + u"-np-slug-6"_qs,
          pkg() + u"-np-slug-7"_qs}},
        // Bought series: a PDF-only series shows; every received series is subscribed as bought.
        {"MyTestSeries",
         {"1", "2", "4", "5", "6", "7"},
         {pkg() + u"-slug-1"_qs, pkg() + u"-slug-2"_qs, pkg() + u"-slug-3"_qs, pkg() + u"-bought"_qs,
          pkg() + u"-slug-5"_qs, pkg() + u"-slug-6"_qs, pkg() + u"-slug-7"_qs}},
        // Free series count the objective tests alone.
        {"PreviousYear", {"1", "2", "4", "7"}, {}},
        {"LiveTestSeries", {"1", "2", "4", "5", "6", "7"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const TestSeriesListRow row = TestSeriesListRow::of(QString::fromLatin1(c.row), u"Live Test"_qs);
        const auto all = seriesList(received);
        const auto shown = row.shown(all);
        EXPECT_EQ(ids(shown), c.shown);
        // Both lists are passed because the rows differ in which one they subscribe from. For
        // MyTestSeries the received list has seven series and the shown one six, and seven topics
        // are expected.
        EXPECT_EQ(row.topicsOf(all, shown), c.topics);
    }
    // The title handed to the row ends up in the text for an empty list.
    EXPECT_EQ(TestSeriesListRow::of(u"LiveTestSeries"_qs, u"Live Test"_qs).noDataText, u"No Live Test"_qs);
    EXPECT_EQ(TestSeriesListRow::of(u"PreviousYear"_qs, u" "_qs).frame, TestSeriesListRow::Frame::none)
        << "a blank title embeds the list";
    // A row name that is not in the table above, given without a title, also yields the list of
    // all series.
    EXPECT_EQ(TestSeriesListRow::of(u"TestSeriesWithTab"_qs).kind, app::TestSeriesListKind::all);
}

// Builds an objective test with the given window. `changes` is merged last, so it can replace any
// key, the two dates included.
Json titleAt(const QDateTime& start, const QDateTime& end, Json changes = Json::object()) {
    // The call has to be qualified: the variable being declared is already in scope in its own
    // initialiser and hides the function of the same name.
    Json test = test_catalogue_test::test("1");
    // The ISO form puts a T between day and time and adds milliseconds, as in
    // 2026-06-01T09:00:00.000, so these tests also cover a second date format next to the
    // builder's own.
    test["date_time"] = start.toString(Qt::ISODateWithMs).toStdString();
    test["enddatetime"] = end.toString(Qt::ISODateWithMs).toStdString();
    test.update(changes);
    return test;
}

// The objective card's window, buttons, lock and lines, at 1 June 2026 10:00.
TEST(CatalogueRulesTest, TheObjectiveCardFollowsItsWindowAttemptAndLock) {
    const QDateTime now(QDate(2026, 6, 1), QTime(10, 0));
    // One minute on either side of now is enough to tell a window that has opened from one that
    // has not.
    const QDateTime minuteAgo = now.addSecs(-60), inMinute = now.addSecs(60);
    const QDateTime hourAgo = now.addSecs(-3600), later = now.addDays(1), earlier = now.addDays(-2);
    const Json attempted{{"is_test_attempted", true}};
    const Json completed{{"is_test_attempted", true}, {"is_completed", true}};
    // `primary` is the label of the main button, and an empty one means that the card has none.
    // `locked` comes last with a default, so only the row that expects a lock has to name it.
    struct Case {
        const char* name;
        Json test;
        bool bought;
        const char* message;
        bool reattempt;
        const char* primary;
        bool locked = false;
    };
    // An end that is not after the start does not end a test: with both at 09:59 the card still
    // offers "Attempt" at 10:00. With both at 10:01 it has not started. A start equal to now
    // counts as open. The lock needs both a free_flag of "0" and a series that is not bought, and
    // it takes away the reattempt even from a test already attempted.
    const Case cases[] = {
        {"start and end a minute ago", titleAt(minuteAgo, minuteAgo), true, "", false, "Attempt"},
        {"start and end in a minute", titleAt(inMinute, inMinute), true, "Test hasn't started yet", false,
         ""},
        {"an end before the start", titleAt(hourAgo, hourAgo.addSecs(-3600)), true, "", false, "Attempt"},
        {"now is the start", titleAt(now, later), true, "", false, "Attempt"},
        {"ended, attempted", titleAt(earlier, hourAgo, attempted), true, "Test has ended", true,
         "View Result"},
        {"open, completed", titleAt(hourAgo, later, completed), true, "", true, "View Result"},
        {"open, attempted", titleAt(hourAgo, later, attempted), true, "", true, "Attempt"},
        {"locked", titleAt(hourAgo, later, {{"free_flag", "0"}, {"is_test_attempted", true}}), false, "",
         false, "Attempt", true},
        {"not free on a bought series", titleAt(hourAgo, later, {{"free_flag", "0"}}), true, "", false,
         "Attempt"},
        {"free on a series not bought", titleAt(hourAgo, later, {{"free_flag", "1"}}), false, "", false,
         "Attempt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = TestCardRules::titleCard(app::TestTitleData::fromJson(c.test), c.bought, now);
        EXPECT_EQ(view.message, QString::fromLatin1(c.message));
        EXPECT_EQ(view.reattempt, c.reattempt);
        EXPECT_EQ(view.primary, QString::fromLatin1(c.primary));
        EXPECT_EQ(view.locked, c.locked);
        // Wrapping the message in std::string compares its text and not a pointer. The ended flag
        // must agree with the message in both directions, so a card cannot claim one without the
        // other.
        EXPECT_EQ(view.ended, std::string(c.message) == TestCardRules::kEnded);
        // The live label is expected exactly on the cards that have not started, and must be empty
        // on the others.
        EXPECT_EQ(view.liveLabel.isEmpty(), std::string(c.message) != TestCardRules::kNotStarted);
    }
    // The start is one minute after 10:00, so the label reads 10:01 AM.
    EXPECT_EQ(TestCardRules::titleCard(app::TestTitleData::fromJson(titleAt(inMinute, inMinute)), true, now)
                  .liveLabel,
              u"Live on 1 June 2026 at 10:01 AM"_qs);

    // The PDF button and the remaining attempts.
    const auto line = [&](Json changes, bool bought = true, QDateTime end = {}) {
        // A default QDateTime is invalid, so leaving `end` out closes the window tomorrow, and the
        // card is open unless a check passes an end of its own.
        return TestCardRules::titleCard(
            app::TestTitleData::fromJson(titleAt(hourAgo, end.isValid() ? end : later, std::move(changes))),
            bought, now);
    };
    EXPECT_TRUE(line({{"pdf_url", "https://cdn/p.pdf"}}).pdfButton);
    // A link made of blanks counts as no link.
    EXPECT_FALSE(line({{"pdf_url", " "}}).pdfButton);
    EXPECT_FALSE(line({{"pdf_url", "https://cdn/p.pdf"}, {"free_flag", "0"}}, false).pdfButton) << "locked";
    // Zero is a count worth showing, and a number works as well as a string. A negative value or a
    // word gives no line at all.
    EXPECT_EQ(line({{"remaining_attempt", 0}}).remainingAttempt, u"Remaining attempt: 0"_qs);
    EXPECT_EQ(line({{"remaining_attempt", "2"}}).remainingAttempt, u"Remaining attempt: 2"_qs);
    EXPECT_EQ(line({{"remaining_attempt", -1}}).remainingAttempt, QString());
    EXPECT_EQ(line({{"remaining_attempt", "two"}}).remainingAttempt, QString());
    // The window runs from 09:00 to 09:01, so the end lies after the start and the test counts as
    // ended at 10:00, which removes the line.
    EXPECT_EQ(line({{"remaining_attempt", "2"}}, true, hourAgo.addSecs(60)).remainingAttempt, QString())
        << "ended";

    // The parts around the plus sign are added, so "30+40" shows 70. A part that is missing or not
    // a number adds nothing, which leaves 30 for "30 + x".
    for (const auto& [time, shown] : std::vector<std::pair<std::string, QString>>{
             {"30+40", u"70"_qs}, {"30 + x", u"30"_qs}, {"30+", u"30"_qs}, {"45", u"45"_qs}})
        EXPECT_EQ(TestCardRules::minutesShown(time), shown) << time;
}

// Unlike titleAt, either date may be missing.
app::TestPDFData pdfAt(std::optional<QDateTime> start, std::optional<QDateTime> end,
                       Json changes = Json::object()) {
    Json test{{"id", "701"}, {"title", "Paper"}, {"free_flag", "1"}, {"type", "pdf"}};
    // Without a start the key is left out altogether, not sent as null, and the end is treated
    // alike.
    if (start) test["date_time"] = start->toString(Qt::ISODateWithMs).toStdString();
    if (end) test["enddatetime"] = end->toString(Qt::ISODateWithMs).toStdString();
    test.update(changes);
    return app::TestPDFData::fromJson(test);
}

// The PDF, OMR and subjective cards' own windows and buttons, at 1 June 2026 10:00.
TEST(CatalogueRulesTest, PdfOmrAndSubjectiveCardsFollowTheirOwnWindows) {
    const QDateTime now(QDate(2026, 6, 1), QTime(10, 0));
    const QDateTime inMinute = now.addSecs(60), hourAgo = now.addSecs(-3600), later = now.addDays(1);
    // These three differ in what matters to the lock: one is bought, one is unpaid with a price,
    // and one is unpaid with both price and offer at zero.
    const TestSeriesData bought = TestSeriesData::fromJson(series("9", "499", "3", "0", "1"));
    const TestSeriesData notBought = TestSeriesData::fromJson(series("9", "499", "3", "0", "0", "299"));
    const TestSeriesData freeSeries = TestSeriesData::fromJson(series("9", "0", "3", "0", "0", "0"));
    // The attempt carries the id that pdfAt gives its records. Its completed value alone separates
    // a test to resume ("0") from one that is done ("1").
    app::TestOmrModel resumable;
    resumable.id = "701";
    resumable.completed = "0";
    app::TestOmrModel finished = resumable;
    finished.completed = "1";
    const Json omr{{"type", "OMR"}};
    using Action = app::TestPdfCardView::Action;
    // The series is held by pointer to the locals above, and an empty `attempt` stands for a test
    // that was never tried.
    struct Case {
        const char* name;
        app::TestPDFData test;
        std::optional<app::TestOmrModel> attempt;
        const TestSeriesData* series;
        const char* message;
        bool reattempt;
        const char* primary;
        Action action;
        bool locked = false;
    };
    // Equal start and end leave a PDF open even when both are ahead, whereas the objective card
    // would say it has not started. Once an OMR test is done and its window is over, the main
    // button goes but the reattempt stays. A locked PDF keeps its label and action, so the lock is
    // reported by its flag alone. A free_flag of "0" does not lock a test in a series that costs
    // nothing.
    const Case cases[] = {
        {"a PDF whose start is its end, still ahead",
         pdfAt(inMinute, inMinute),
         {},
         &bought,
         "",
         false,
         "View PDF",
         Action::openPdf},
        {"a PDF without an end",
         pdfAt(hourAgo, std::nullopt),
         {},
         &bought,
         "",
         false,
         "View PDF",
         Action::openPdf},
        {"a PDF ahead",
         pdfAt(inMinute, later),
         {},
         &bought,
         "Test hasn't started yet",
         false,
         "",
         Action::none},
        {"an OMR test never tried",
         pdfAt(hourAgo, later, omr),
         {},
         &bought,
         "",
         false,
         "Attempt",
         Action::openOmr},
        {"an OMR test to resume", pdfAt(hourAgo, later, omr), resumable, &bought, "", false, "Resume Test ",
         Action::openOmr},
        {"an OMR test done", pdfAt(hourAgo, later, omr), finished, &bought, "", true, "View Result",
         Action::omrResult},
        {"an OMR test done and ended", pdfAt(now.addDays(-2), hourAgo, omr), finished, &bought,
         "Test has ended", true, "", Action::none},
        {"a locked PDF",
         pdfAt(hourAgo, later, {{"free_flag", "0"}}),
         {},
         &notBought,
         "",
         false,
         "View PDF",
         Action::openPdf,
         true},
        {"not free in a free series",
         pdfAt(hourAgo, later, {{"free_flag", "0"}}),
         {},
         &freeSeries,
         "",
         false,
         "View PDF",
         Action::openPdf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = TestCardRules::pdfCard(c.test, c.attempt, *c.series, now);
        EXPECT_EQ(view.message, QString::fromLatin1(c.message));
        EXPECT_EQ(view.reattempt, c.reattempt);
        EXPECT_EQ(view.primary, QString::fromLatin1(c.primary));
        EXPECT_EQ(view.action, c.action);
        EXPECT_EQ(view.locked, c.locked);
    }
    // The type is matched regardless of case, as "OMR" above and "omr" here show. A null type is
    // accepted and is not OMR.
    EXPECT_TRUE(TestCardRules::pdfCard(pdfAt(hourAgo, later, {{"type", "omr"}}), {}, bought, now).omr);
    EXPECT_FALSE(TestCardRules::pdfCard(pdfAt(hourAgo, later, {{"type", nullptr}}), {}, bought, now).omr);
    // This card writes its start as a plain timestamp, not in the words of the objective card.
    EXPECT_EQ(TestCardRules::pdfCard(pdfAt(inMinute, later), {}, bought, now).liveLabel,
              u"Live at 2026-06-01 10:01:00.000"_qs);

    struct SubjectiveCase {
        const char* name;
        app::TestPDFData test;
        const char* message;
        const char* primary;
    };
    // Equal times ahead do hold this card back, unlike the PDF card. After the end a "View" button
    // remains, and a test without dates is open.
    const SubjectiveCase subjective[] = {
        {"start and end still ahead", pdfAt(inMinute, inMinute), "Test hasn't started yet", ""},
        {"open", pdfAt(hourAgo, later), "", "Attempt"},
        {"ended", pdfAt(now.addDays(-2), hourAgo), "Test has ended", "View"},
        {"without dates", pdfAt(std::nullopt, std::nullopt), "", "Attempt"},
    };
    for (const SubjectiveCase& c : subjective) {
        SCOPED_TRACE(c.name);
        const auto view = TestCardRules::subjectiveCard(c.test, bought, now);
        EXPECT_EQ(view.message, QString::fromLatin1(c.message));
        EXPECT_EQ(view.primary, QString::fromLatin1(c.primary));
    }
    // The window is open here, so the lock comes from the free_flag of "0" on a series that is
    // neither bought nor free.
    EXPECT_TRUE(
        TestCardRules::subjectiveCard(pdfAt(hourAgo, later, {{"free_flag", "0"}}), notBought, now).locked);
}

// The tabs of a series' tests: positions, defaults, empty labels, the messenger tab and the tests
// tab a series that is not bought always has.
TEST(CatalogueRulesTest, TheTestsTabsFollowTheConfiguration) {
    using Kind = app::TestTitleTab::Kind;
    // The two series differ in is_paid alone, so a difference in their tabs comes from the
    // purchase.
    const TestSeriesData bought = TestSeriesData::fromJson(series("9", "499", "3", "0", "1"));
    const TestSeriesData notBought = TestSeriesData::fromJson(series("9", "499", "3", "0", "0"));
    app::TestRemoteConfig none;
    app::TestRemoteConfig pdfFirst;
    pdfFirst.TEST_PDF_POSITION = "0";
    app::TestRemoteConfig wordPosition;
    wordPosition.TEST_SUBJECTIVE_POSITION = "first";
    wordPosition.TEST_TITLE_POSITION = "5";
    app::TestRemoteConfig emptyLabel;
    emptyLabel.TEST_TITLE_TITLE = "";
    emptyLabel.TEST_PDF_TITLE = "PDFs";
    app::TestRemoteConfig telegram;
    telegram.TELEGRAM_IN_TEST_TITLE = "1";
    // The three flags say which kinds of test the series has. `tabs` is in display order.
    struct Case {
        const char* name;
        bool tests, pdf, subjective;
        const app::TestRemoteConfig* config;
        const TestSeriesData* series;
        std::vector<std::pair<Kind, QString>> tabs;
    };
    // A PDF position of "0" does not move that tab ahead of the tests. The word "first" is no
    // number, yet the subjective tab is kept and comes before the tests at 5. A label set to "" is
    // used as it is, while an unset one falls back to the default text. With PDF tests alone, a
    // series not bought still gets a tests tab and a bought one does not.
    const Case cases[] = {
        {"all three, no settings",
         true,
         true,
         true,
         &none,
         &bought,
         {{Kind::tests, u"Test Title"_qs},
          {Kind::pdf, u"Test Pdf"_qs},
          {Kind::subjective, u"Test Subjective"_qs}}},
        {"the PDF tab at the tests' position",
         true,
         true,
         false,
         &pdfFirst,
         &bought,
         {{Kind::tests, u"Test Title"_qs}, {Kind::pdf, u"Test Pdf"_qs}}},
        {"a position that is no number",
         true,
         false,
         true,
         &wordPosition,
         &bought,
         {{Kind::subjective, u"Test Subjective"_qs}, {Kind::tests, u"Test Title"_qs}}},
        {"an empty label stays empty",
         true,
         true,
         false,
         &emptyLabel,
         &bought,
         {{Kind::tests, QString()}, {Kind::pdf, u"PDFs"_qs}}},
        {"not bought, PDF tests only",
         false,
         true,
         false,
         &none,
         &notBought,
         {{Kind::tests, u"Test Title"_qs}, {Kind::pdf, u"Test Pdf"_qs}}},
        {"bought, PDF tests only", false, true, false, &none, &bought, {{Kind::pdf, u"Test Pdf"_qs}}},
        {"only the messenger groups",
         false,
         false,
         false,
         &telegram,
         &bought,
         {{Kind::telegram, u"Telegram"_qs}}},
        {"nothing at all", false, false, false, &none, &bought, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<Kind, QString>> tabs;
        // Each tab is cut down to its kind and label, so comparing the vectors checks order,
        // number and text at once.
        for (const app::TestTitleTab& tab :
             app::TestTitleTabs::populateTabs(c.tests, c.pdf, c.subjective, *c.config, *c.series))
            tabs.emplace_back(tab.kind, tab.label);
        EXPECT_EQ(tabs, c.tabs);
    }
}

// An offer that is missing, blank or negative falls back to the price. The old price is struck
// through when the offer differs from it: 999 with an offer of 499 sells at 499 and strikes 999,
// while equal values strike nothing.
TEST(CatalogueRulesTest, ThePurchaseHeaderSellsAtTheOfferPriceOrElseThePrice) {
    struct Case {
        Json price, offer;
        const char* selling;
        std::optional<QString> struck;
    };
    const Case cases[] = {
        {"999", "499", "499", u"999"_qs},     {"999", "999", "999", std::nullopt},
        {"999", Json(), "999", std::nullopt}, {"999", "-1", "999", std::nullopt},
        {"999", " ", "999", std::nullopt},
    };
    for (const Case& c : cases) {
        Json one = series("9", "", "3");
        one["price"] = c.price;
        // A null offer in the table stands for a record without the key, so the key is removed
        // instead of being sent as null.
        if (c.offer.is_null())
            one.erase("offer_price");
        else
            one["offer_price"] = c.offer;
        const TestSeriesData record = TestSeriesData::fromJson(one);
        // This must come after the record is parsed: operator[] on a missing key inserts a null,
        // which would turn the absent offer into a present one.
        SCOPED_TRACE(one["offer_price"].dump());
        EXPECT_EQ(app::MockTestPackage::sellingPrice(record), QString::fromLatin1(c.selling));
        EXPECT_EQ(app::MockTestPackage::struckPrice(record), c.struck);
        const app::CommonPaymentModel checkout = app::MockTestPackage::seriesCheckout(record);
        // The checkout has to charge the amount the header shows, so both are held to the same
        // expected value.
        EXPECT_EQ(checkout.amount, c.selling);
        EXPECT_EQ(checkout.itemType, app::PaymentItemType::testSeries);
        // The kicker is the price_kicker that the series builder sets.
        EXPECT_EQ(checkout.kicker, "Offer");
        EXPECT_FALSE(checkout.allowCouponInput);
    }
    // Opened by its route with the series it sells.
    const std::unique_ptr<QWidget> byRoute(
        app::screenFor(app::MockTestPackageRoute{TestSeriesData::fromJson(series("9", "999", "3")), false}));
    // qobject_cast gives null for another class, so this proves which screen the route leads to.
    EXPECT_TRUE(qobject_cast<app::MockTestPackage*>(byRoute.get()));
}

// The subject with id "-1" is the uncategorised one. A setting of "0" removes it, while "1" or no
// setting at all keeps it, and the others stay in their order.
TEST(CatalogueRulesTest, TheUncategorisedSubjectLeavesOnlyWhenTheServerSaysZero) {
    std::vector<app::TestSeriesSubjectDataModel> subjects;
    for (const char* id : {"4", "-1", "5"})
        subjects.push_back(app::TestSeriesSubjectDataModel::fromJson(subject(id)));
    const auto shown = [&](std::optional<std::string> setting) {
        std::vector<std::string> out;
        for (const auto& one : app::TestSeriesSubjects::shownSubjects(subjects, setting))
            out.push_back(one.subjectid);
        return out;
    };
    EXPECT_EQ(shown("0"), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(shown("1"), (std::vector<std::string>{"4", "-1", "5"}));
    EXPECT_EQ(shown(std::nullopt), (std::vector<std::string>{"4", "-1", "5"}));
    // When the uncategorised subject is the sole one, removing it leaves an empty list.
    EXPECT_TRUE(app::TestSeriesSubjects::shownSubjects({subjects[1]}, "0").empty());
}

}  // namespace
}  // namespace test_catalogue_test
