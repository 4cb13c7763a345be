#include <QAbstractButton>
#include <QFile>
#include <QScopeGuard>
#include <QScrollArea>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "app/api/network_failure.h"
#include "app/base/logging_helper.h"
#include "app/blocs/test_result/test_result_data_bloc.h"
#include "app/blocs/test_series/test_title_bloc.h"
#include "app/core/remote_app_configuration.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/test_result.h"
#include "app/screens/test_result/test_result_screens.h"
#include "app/screens/test_run/view_result_dialog_box.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/overlays.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/test_result/result_screens_fixture.h"

// The result gateway on the sandbox's result fixtures (test 511: a paper of four questions with a
// translation, its answer paper, its solutions, a rank and top scorers).
namespace app::result_gateway_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using result_screens_test::ResultScreensTest;
using sandbox::SandboxResponse;

class ResultGatewayTest : public ResultScreensTest {
protected:
    // The stored configuration's two result switches (absent when none).
    static void switches(std::optional<std::string> topScorers, std::optional<std::string> newUi) {
        ConfigurationModel config;
        config.test.TOP_SCORERS_ENABLED = std::move(topScorers);
        config.test.TEST_RESULT_NEW_UPDATED_UI = std::move(newUi);
        LocalRepo::setConfiguration(config);
        FlavorConfig::instance().remoteAppConfig = nullptr;
    }
    // The configuration as the app loads it when it starts, nothing stored before: the sandbox
    // answers user "4301" to "4304" with a set of the result switches each, "4309" with a failure,
    // anyone else with none of them. False when the load failed.
    bool loadConfiguration(const char* user) {
        LocalRepo::sharedPreferences().remove(QString::fromLatin1(LocalRepoKeys::configuration));
        FlavorConfig::instance().remoteAppConfig = nullptr;
        env->userId = QString::fromLatin1(user);
        bool loaded = true;
        try {
            testing_support::await(RemoteAppConfiguration::handleRemoteAppConfiguration(
                [this] { return network.getConfiguration(); }));
        } catch (...) {
            loaded = false;
            configurationFailure = platform::currentExceptionText().toStdString();
        }
        env->userId = u"42"_qs;
        server.clearRequests();
        return loaded;
    }
    std::string configurationFailure;  // why the last load failed
    // The "data" of a route of the result fixtures, its links on this sandbox: 0 is the record of
    // test 511, 2 its attempt with the links of its papers.
    Json fixtureData(int route) const {
        QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/test_results.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::string text = file.readAll().toStdString();
        const std::string marker = "{{base_url}}";
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
            text.replace(at, marker.size(), server.baseUrl());
        return Json::parse(text)[static_cast<std::size_t>(route)]["body"]["data"];
    }
    Json testRecord() const { return fixtureData(0); }
    // Test `id`'s attempt: that of 511 with `changes` made, answered after `delay`.
    void serveAttempt(const std::string& id, const Json& changes, std::chrono::milliseconds delay = 0ms) {
        Json data = fixtureData(2);
        data.merge_patch(changes);
        SandboxResponse answer =
            SandboxResponse::json({{"status", 200}, {"msg", "ok"}, {"data", data}, {"message", "ok"}});
        answer.delay = delay;
        server.addRoute({"GET", kAttempt, {{"test_id", id}}, std::move(answer)});
    }
    // The answer paper of test 511, changed by `change`.
    std::shared_ptr<const TestAnswerPaper> answerPaper(const std::function<void(Json&)>& change = {}) const {
        QFile file(
            QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/files/test_results/answer_511.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        Json paper = Json::parse(file.readAll().toStdString());
        if (change) change(paper);
        return std::make_shared<const TestAnswerPaper>(TestAnswerPaper::fromJson(paper));
    }
    // The gateway as a submission opens it, over the finished test's screen `testScreen` (none: no
    // screen below), before its "VIEW RESULT".
    void openAfterSubmission(const Json& test, QWidget* testScreen = nullptr) {
        ViewResultDialogBox::Params params = ViewResultDialogBox::paramsOfCard(test, "77", "-1");
        params.afterSubmission = true;
        params.answerPaper = answerPaper();
        params.testScreen = testScreen;
        ViewResultDialogBox::open(&nav, params);
        testing_support::spin(30ms);
    }
    void viewResultFromCard(const Json& test) {
        navigate(&nav, ViewResultRoute{.test = test, .testSeriesId = "77", .subjectId = "-1"});
    }
    ViewResultDialogBox* dialog() const { return dynamic_cast<ViewResultDialogBox*>(nav.topRoute()); }
    // The paths the sandbox got, in order, without the leading "/".
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& request : server.requests()) {
            // The one-page result asks for its analysis once it opens: not the gateway's.
            if (request.path.find("analysis") != std::string::npos) continue;
            out.push_back(request.path.substr(1));
        }
        return out;
    }
    // Waits for the gateway to hand over to a result screen or close with a message.
    bool settled() {
        return testing_support::waitUntil([&] { return nav.topRouteName() != u"ViewResultDialogBox"_qs; },
                                          15s);
    }
    // Waits for the gateway to say its assembly failed: the dialog stays, with Retry and "Close".
    bool failed() {
        return testing_support::waitUntil([&] { return dialog() && dialog()->retryButton(); }, 15s) &&
               dialog()->closeButton() != nullptr;
    }
    // Waits for the one-page result to show its analysis, or its failure: the page asks for it
    // once it is up, and its requests are over only then.
    static bool analysisShown(const NewTestResult& page) {
        return testing_support::waitUntil(
            [&] {
                const QStringList sections = page.sectionNames();
                return sections.contains(u"CompareWithToppers"_qs) ||
                       sections.contains(u"analysisFailure"_qs);
            },
            10s);
    }
    QString takeMessage() {
        platform::SnackBarHost* host = platform::SnackBarHost::of(&nav);
        if (!host || !testing_support::waitUntil([&] { return host->isShowing(); }, 5s)) return {};
        const QString text = host->currentMessage();
        host->hideCurrent();
        return text;
    }

    static constexpr const char* kAttempt = "Test_Series/test_attempt_with_urls";
    static constexpr const char* kPaper = "files/test_papers/paper_501.json";
    static constexpr const char* kTranslated = "files/test_papers/paper_501_hi.json";
    static constexpr const char* kAnswer = "files/test_results/answer_511.json";
    static constexpr const char* kSolutions = "files/test_results/solutions_511.json";
    static constexpr const char* kRank = "get/get_test_rankv2";
    static constexpr const char* kScorers = "get/get_top_test_scorers";
};

// The configuration's switches, as loaded from the server, choose the screen and whether the top
// scorers are asked for; the fetches go one after another in the gateway's order. A test of the
// web test application opens the web results page instead, asking nothing itself.
TEST_F(ResultGatewayTest, TheCardEntranceFetchesInOrderAndOpensTheScreenTheSwitchesChoose) {
    SignInData user;
    user.userid = "42";
    user.token = "tok+en/42=secret";
    LocalRepo::setUserData(user);
    // The web page opens as a placeholder that keeps what it was handed.
    const testing_support::NamedScreenStandIn webPage(u"MyWebView"_qs);
    QStringList logged;
    const DebugLogHook before = dLogHook();
    dLogHook() = [&logged](const QString& line) { logged << line; };
    const auto restore = qScopeGuard([&before] { dLogHook() = before; });
    struct Case {
        const char* user;  // whose configuration: its switches
        std::string uiType;
        QString screen;
        bool asksScorers;
    };
    const std::vector<Case> cases{
        {"42", "default", u"NewTestResult"_qs, false},   // no switch: the one-page analysis alone
        {"4301", "default", u"NewTestResult"_qs, true},  // the new look absent reads as on
        {"4302", "", u"NewTestResult"_qs, true},
        {"4303", "CTET", u"TestResult"_qs, false},  // only "0" gives the tabbed screen
        {"4304", "default", u"NewTestResult"_qs, false},
        {"4302", "web", u"MyWebView"_qs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " ui_type=" + c.uiType);
        ASSERT_TRUE(loadConfiguration(c.user)) << configurationFailure;
        // The attempt is held back a little, so that the dialog is still up when the test looks:
        // the optimised build assembles the whole result within the first turns of the loop.
        serveAttempt("511", Json::object(), 300ms);
        (void)nav.replaceAll(new QWidget, u"Tests"_qs);
        Json test = testRecord();
        test["ui_type"] = c.uiType;
        viewResultFromCard(test);
        if (c.screen == u"MyWebView"_qs) {
            ASSERT_EQ(nav.topRouteName(), c.screen) << "no dialog";
            auto* placeholder = qobject_cast<PlaceholderScreen*>(nav.topRoute());
            ASSERT_NE(placeholder, nullptr);
            const QUrl page(placeholder->args().value(u"url"_qs).toString());
            EXPECT_EQ(page.toString(QUrl::RemoveQuery),
                      QString::fromStdString(server.baseUrl()) + u"web/test-results"_qs);
            const QUrlQuery query(page);
            EXPECT_EQ(query.queryItemValue(u"token"_qs, QUrl::FullyDecoded), u"tok+en/42=secret"_qs);
            EXPECT_EQ(query.queryItemValue(u"testId"_qs), u"511"_qs);
            EXPECT_EQ(query.queryItemValue(u"testSeriesId"_qs), u"77"_qs);
            EXPECT_EQ(query.queryItemValue(u"userId"_qs), u"42"_qs);
            EXPECT_TRUE(server.requests().empty()) << "the page asks for itself";
            continue;
        }
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->text(), QString::fromLatin1(ViewResultDialogBox::kGenerating));
        ASSERT_TRUE(settled());
        EXPECT_EQ(nav.topRouteName(), c.screen);
        std::vector<std::string> expected{kAttempt,   kPaper,      kTranslated, kAnswer,
                                          kSolutions, kTranslated, kRank};
        if (c.asksScorers) expected.push_back(kScorers);
        EXPECT_EQ(paths(), expected);
        const auto requests = server.requests();
        const auto rank = std::find_if(requests.begin(), requests.end(),
                                       [](const auto& r) { return r.path == "/get/get_test_rankv2"; });
        ASSERT_NE(rank, requests.end());
        EXPECT_EQ(rank->queryValue("marks"), "3.5") << "the score as a decimal text";
        EXPECT_EQ(rank->queryValue("test_id"), "511");
        EXPECT_EQ(rank->queryValue("user_id"), "42");
        if (c.screen == u"TestResult"_qs) {
            EXPECT_EQ(nav.depth(), 1) << "the tabbed result takes the place of the screen on top";
        }
        // The next case counts every request from its start: none of this page's may be left.
        if (const auto* page = qobject_cast<NewTestResult*>(nav.topRoute())) {
            ASSERT_TRUE(analysisShown(*page));
        }
    }
    for (const QString& line : logged) EXPECT_FALSE(line.contains(u"secret"_qs)) << line.toStdString();
}

// A start whose configuration load failed with nothing cached: the switches read as absent.
TEST_F(ResultGatewayTest, WithoutAStoredConfigurationTheSwitchesReadAsAbsent) {
    ASSERT_FALSE(loadConfiguration("4309"));
    ASSERT_FALSE(LocalRepo::getConfiguration());
    viewResultFromCard(testRecord());
    ASSERT_TRUE(settled());
    EXPECT_EQ(nav.topRouteName(), u"NewTestResult"_qs);
    const auto sent = paths();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string(kScorers)), 0);
}

TEST_F(ResultGatewayTest, AResultNotDeclaredIsSaidAtBothEntrancesAndNothingIsAsked) {
    Json test = testRecord();
    test["show_result"] = "0";
    viewResultFromCard(test);
    EXPECT_EQ(takeMessage(), QString::fromLatin1(TestResultScreens::kNotDeclared));
    EXPECT_EQ(nav.topRouteName(), u"Home"_qs) << "no dialog";

    auto* testScreen = new QWidget;
    (void)nav.push(testScreen, u"TestScreen"_qs);
    openAfterSubmission(test, testScreen);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->text(), QString::fromLatin1(ViewResultDialogBox::kNotDeclared));
    auto* dismiss = dialog()->findChild<QAbstractButton*>(u"Dismiss"_qs);
    ASSERT_NE(dismiss, nullptr);
    dismiss->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"Home"_qs; }, 5s))
        << "the dialog and the test screen beneath it closed";
    EXPECT_TRUE(server.requests().empty());
}

// After a submission the dialog waits for "VIEW RESULT" and scores the paper it holds.
TEST_F(ResultGatewayTest, AfterASubmissionThePaperHeldIsUsedAndTheTestScreenCloses) {
    switches("1", "1");
    auto* testScreen = new QWidget;
    (void)nav.push(testScreen, u"TestScreen"_qs);
    openAfterSubmission(testRecord(), testScreen);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->text(), QString::fromLatin1(ViewResultDialogBox::kEnded));
    EXPECT_TRUE(server.requests().empty()) << "nothing before VIEW RESULT";
    dialog()->findChild<QAbstractButton*>(u"VIEW RESULT"_qs)->click();
    ASSERT_TRUE(settled());
    EXPECT_EQ(nav.topRouteName(), u"NewTestResult"_qs);
    EXPECT_EQ(paths(), (std::vector<std::string>{kAttempt, kPaper, kTranslated, kSolutions, kTranslated,
                                                 kRank, kScorers}))
        << "no answer-paper fetch";
    EXPECT_EQ(nav.depth(), 2) << "the test screen left the stack";
}

TEST_F(ResultGatewayTest, ATestMakerTestIsBuiltFromItsPaperAloneAndFailsWithoutOneThatRebuilds) {
    Json test = testRecord();
    test["from_test_maker"] = true;
    test["test_questions_url_2"] = "";
    ViewResultDialogBox::Params params = ViewResultDialogBox::paramsOfCard(test, "77", "-1");
    params.afterSubmission = true;
    params.answerPaper = answerPaper();
    ViewResultDialogBox::open(&nav, params);
    testing_support::spin(30ms);
    dialog()->findChild<QAbstractButton*>(u"VIEW RESULT"_qs)->click();
    ASSERT_TRUE(settled());
    EXPECT_EQ(nav.topRouteName(), u"NewTestResult"_qs);
    EXPECT_TRUE(paths().empty() || paths() == std::vector<std::string>{"Test_Series/get_test_analysis_url"})
        << "no result, paper, rank or top-scorer request";

    (void)nav.replaceAll(new QWidget, u"Home"_qs);
    viewResultFromCard(test);  // a card holds no paper
    ASSERT_TRUE(failed());
    qobject_cast<QAbstractButton*>(dialog()->closeButton())->click();
    ASSERT_TRUE(settled());
    EXPECT_EQ(nav.topRouteName(), u"Home"_qs) << "no result screen";

    // A paper whose rows do not rebuild: an option given as a number.
    params.answerPaper = answerPaper(
        [](Json& paper) { paper["test_sections"][0]["questions"][0]["options"][0]["option"] = 3; });
    ViewResultDialogBox::open(&nav, params);
    testing_support::spin(30ms);
    dialog()->findChild<QAbstractButton*>(u"VIEW RESULT"_qs)->click();
    ASSERT_TRUE(failed());
    EXPECT_EQ(nav.depth(), 2) << "no result screen";
}

// A reply without papers is "no data"; every failing fetch is a failure, said in the dialog with
// a Retry that asks again and a "Close".
TEST_F(ResultGatewayTest, NoPapersIsNoDataAndEachFailingFetchStaysWithItsRetry) {
    switches("1", "1");
    serveAttempt("599", {{"questions", ""}, {"questions2", ""}});
    Json empty = testRecord();
    empty["id"] = "599";
    viewResultFromCard(empty);
    ASSERT_TRUE(settled());
    EXPECT_EQ(takeMessage(), QString::fromLatin1(ViewResultDialogBox::kNoData));
    EXPECT_EQ(paths(), std::vector<std::string>{kAttempt});

    const std::string missing = server.baseUrl() + "files/test_results/missing.json";
    const SandboxResponse down = SandboxResponse::text("down", "text/plain", 500);
    struct Case {
        std::string id;
        std::string failing;           // the last request
        Json record = Json::object();  // changes to the test's record
    };
    server.addRoute({"GET", kAttempt, {{"test_id", "601"}}, down});
    serveAttempt("602", {{"questions", missing}});
    serveAttempt("603", {{"test_attempt", {{"answer_url", missing}}}});
    serveAttempt("604", Json::object());
    serveAttempt("605", Json::object());
    serveAttempt("608", {{"questions2", missing}});
    serveAttempt("609", Json::object());
    server.addRoute({"GET", kRank, {{"test_id", "605"}}, down});
    serveAttempt("606", Json::object());
    server.addRoute({"GET", kScorers, {{"test_id", "606"}}, down});
    server.addRoute(
        {"GET", "files/test_results/not_a_paper.json", {}, SandboxResponse::json({{"questions", "none"}})});
    serveAttempt("607", {{"questions", server.baseUrl() + "files/test_results/not_a_paper.json"}});
    const std::vector<Case> cases{
        {"601", kAttempt},
        {"602", "files/test_results/missing.json"},
        {"608", "files/test_results/missing.json"},  // the translated paper
        {"603", "files/test_results/missing.json"},
        {"604", "files/test_results/missing.json", {{"test_questions_url", missing}}},
        {"609", "files/test_results/missing.json", {{"test_questions_url_2", missing}}},
        {"605", kRank},
        {"606", kScorers},
        {"607", "files/test_results/not_a_paper.json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        server.clearRequests();
        (void)nav.replaceAll(new QWidget, u"Tests"_qs);
        Json test = testRecord();
        test["id"] = c.id;
        test.merge_patch(c.record);
        viewResultFromCard(test);
        ASSERT_TRUE(failed());
        // A plain sentence, never the server's text.
        EXPECT_TRUE(dialog()->text() == QLatin1String(NetworkFailure::kServerFault) ||
                    dialog()->text() == QLatin1String(NetworkFailure::kNoConnection))
            << dialog()->text().toStdString();
        const auto sent = paths();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), c.failing) << "nothing is asked after the failure";
        qobject_cast<QAbstractButton*>(dialog()->closeButton())->click();
        ASSERT_TRUE(settled());
        EXPECT_EQ(nav.topRouteName(), u"Tests"_qs) << "no result screen";
    }

    // Retry asks again, and a result that is there by then opens.
    server.clearRequests();
    Json test = testRecord();
    test["id"] = "601";
    viewResultFromCard(test);
    ASSERT_TRUE(failed());
    serveAttempt("601", Json::object());
    qobject_cast<QAbstractButton*>(dialog()->retryButton())->click();
    ASSERT_TRUE(settled());
    EXPECT_EQ(nav.topRouteName(), u"NewTestResult"_qs);
    const auto sent = paths();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string(kAttempt)), 2);
}

// After a submission a failed assembly leaves no finished test's screen behind: "Close" takes
// the dialog and the screen away, and so does a result that is not there.
TEST_F(ResultGatewayTest, AfterASubmissionEveryWayOutClosesTheTestScreen) {
    switches("1", "1");
    server.addRoute(
        {"GET", kAttempt, {{"test_id", "601"}}, SandboxResponse::text("down", "text/plain", 500)});
    serveAttempt("599", {{"questions", ""}, {"questions2", ""}});
    for (const char* id : {"601", "599"}) {
        SCOPED_TRACE(id);
        (void)nav.replaceAll(new QWidget, u"Tests"_qs);
        auto* testScreen = new QWidget;
        (void)nav.push(testScreen, u"TestScreen"_qs);
        Json test = testRecord();
        test["id"] = id;
        openAfterSubmission(test, testScreen);
        dialog()->findChild<QAbstractButton*>(u"VIEW RESULT"_qs)->click();
        if (std::string(id) == "601") {
            ASSERT_TRUE(failed());
            qobject_cast<QAbstractButton*>(dialog()->closeButton())->click();
        } else {
            EXPECT_EQ(takeMessage(), QString::fromLatin1(ViewResultDialogBox::kNoData));
        }
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"Tests"_qs; }, 5s))
            << nav.routeNames().join(u" > "_qs).toStdString();
    }
}

// A result whose descriptive values are absent (the replies' messages, the attempt's own values, a
// question's concept and pictures, a section's picture link and question limit, the translation)
// still opens its screen, and a rank sent as text with blanks reads.
TEST_F(ResultGatewayTest, AResultWithoutItsDescriptiveValuesStillOpensItsScreen) {
    switches("0", "1");
    const auto serveWithout = [&](const char* fixture, const char* path,
                                  const std::function<void(Json&)>& cut) {
        QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/") + QString::fromLatin1(fixture));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        Json document = Json::parse(file.readAll().toStdString());
        cut(document);
        server.addRoute({"GET", path, {}, SandboxResponse::json(document)});
        return server.baseUrl() + path;
    };
    const std::string paper = serveWithout(
        "files/test_papers/paper_501.json", "files/test_results/sparse_paper.json", [](Json& rows) {
            for (Json& row : rows)
                for (const char* key : {"concept", "image_link_1", "image_link_2", "option_image_1", "topic",
                                        "subject", "report_count", "directive", "question_heading",
                                        "difficulty_level", "exam", "solution_heading"})
                    row.erase(key);
        });
    const std::string answers = serveWithout(
        "files/test_results/answer_511.json", "files/test_results/sparse_answer.json", [](Json& sheet) {
            sheet.erase("title");
            sheet.erase("exam_theme");
            for (Json& section : sheet["test_sections"]) {
                for (const char* key : {"section_image_link", "max_question", "translation", "part_title"})
                    section.erase(key);
                for (Json& question : section["questions"])
                    for (const char* key : {"concept", "image_link_1", "subject", "topic", "report_count"})
                        question.erase(key);
            }
        });
    Json attempt = fixtureData(2);
    attempt["questions"] = paper;
    attempt.erase("questions2");
    attempt["test_attempt"] = {{"answer_url", answers}, {"started_on", "2026-02-30 25:61:00"}};
    server.addRoute(
        {"GET", kAttempt, {{"test_id", "611"}}, SandboxResponse::json({{"status", 200}, {"data", attempt}})});
    server.addRoute(
        {"GET",
         kRank,
         {{"test_id", "611"}},
         SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", {{"rank", " 4 "}}}})});
    Json test = testRecord();
    test["id"] = "611";
    test["test_questions_url_2"] = "";
    viewResultFromCard(test);
    ASSERT_TRUE(settled());
    auto* page = qobject_cast<NewTestResult*>(nav.topRoute());
    ASSERT_NE(page, nullptr) << nav.topRouteName().toStdString() << ": " << takeMessage().toStdString();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return page->sectionNames().contains(u"AnswerSummary"_qs); }));
    EXPECT_EQ(page->sectionNames().count(u"SectionWiseStats"_qs), 2);
}

TEST_F(ResultGatewayTest, AnEmptySecondLinkSendsNoSecondSolutionRequest) {
    switches("0", "1");
    Json test = testRecord();
    test["test_questions_url_2"] = "";
    viewResultFromCard(test);
    ASSERT_TRUE(settled());
    EXPECT_EQ(paths(), (std::vector<std::string>{kAttempt, kPaper, kTranslated, kAnswer, kSolutions, kRank}));
}

// "VIEW RESULT" has the series' test list loaded again, except for a test of the test maker.
TEST_F(ResultGatewayTest, ViewResultRefreshesTheTestListUnlessTheTestMakerMadeTheTest) {
    switches("0", "1");
    auto titles = std::make_shared<TestTitleBloc>(network);
    providers.provideValue<TestTitleBloc>(titles);
    for (const bool fromTestMaker : {false, true}) {
        SCOPED_TRACE(fromTestMaker ? "test maker" : "series test");
        server.clearRequests();
        (void)nav.replaceAll(new QWidget, u"Tests"_qs);
        Json test = testRecord();
        test["from_test_maker"] = fromTestMaker;
        ViewResultDialogBox::Params params = ViewResultDialogBox::paramsOfCard(test, "77", "-1");
        params.afterSubmission = true;
        params.answerPaper = answerPaper();
        ViewResultDialogBox::open(&nav, params);
        testing_support::spin(30ms);
        dialog()->findChild<QAbstractButton*>(u"VIEW RESULT"_qs)->click();
        ASSERT_TRUE(settled());
        const auto sent = paths();
        const auto refreshes = std::count(sent.begin(), sent.end(), std::string("get/test_titleV2"));
        EXPECT_EQ(refreshes, fromTestMaker ? 0 : 1);
    }
}

// The walk a student takes from a finished test's card, with pictures at the phone's and the
// tablet's size: the dialog, the one-page analysis with all its cards, the tabbed result.
TEST_F(ResultGatewayTest, AWalkFromTheCardToEachResultScreen) {
    switches("1", std::nullopt);
    serveAttempt("511", Json::object(), 3s);  // the dialog stays up for its picture
    viewResultFromCard(testRecord());
    ASSERT_NE(dialog(), nullptr);
    picture(dialog(), u"gateway-dialog"_qs);
    EXPECT_EQ(nav.topRouteName(), u"ViewResultDialogBox"_qs) << "the picture is of the dialog";
    ASSERT_TRUE(settled());
    serveAttempt("511", Json::object());
    auto* page = qobject_cast<NewTestResult*>(nav.topRoute());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return page->sectionNames().contains(u"CompareWithToppers"_qs); }, 10s));
    picture(page, u"one-page-analysis"_qs);
    auto* scroller = page->findChild<QScrollArea*>(u"onePage"_qs);
    ASSERT_NE(scroller, nullptr);
    scroller->ensureWidgetVisible(page->findChild<QWidget*>(u"CompareWithToppers"_qs), 0, 0);
    picture(page, u"one-page-analysis-cards"_qs);

    switches("1", "0");
    (void)nav.replaceAll(new QWidget, u"Tests"_qs);
    viewResultFromCard(testRecord());
    ASSERT_TRUE(settled());
    ASSERT_EQ(nav.topRouteName(), u"TestResult"_qs);
    picture(nav.topRoute(), u"tabbed-result"_qs);
}

// Two tests in a row on one state machine: each dialog acts only on the answers to its own
// request, and opens its result once.
TEST_F(ResultGatewayTest, EachDialogActsOnlyOnItsOwnRequestAndNavigatesOnce) {
    switches("1", "1");
    auto shared = std::make_shared<TestResultDataBloc>(network);
    Json first = testRecord();
    Json second = testRecord();
    second["id"] = "512";
    auto* a = new ViewResultDialogBox(ViewResultDialogBox::paramsOfCard(first, "77", "-1"), shared);
    platform::fireAndForget(platform::showDialog(nav, a, false, u"ViewResultDialogBox"_qs), u"a"_qs);
    ASSERT_TRUE(settled());
    ASSERT_EQ(nav.topRouteName(), u"NewTestResult"_qs);
    EXPECT_EQ(qobject_cast<NewTestResult*>(nav.topRoute())->result().testId, "511");
    const int depth = nav.depth();

    auto* b = new ViewResultDialogBox(ViewResultDialogBox::paramsOfCard(second, "77", "-1"), shared);
    platform::fireAndForget(platform::showDialog(nav, b, false, u"ViewResultDialogBox"_qs), u"b"_qs);
    ASSERT_TRUE(settled());
    ASSERT_EQ(nav.topRouteName(), u"NewTestResult"_qs);
    EXPECT_EQ(qobject_cast<NewTestResult*>(nav.topRoute())->result().testId, "512");
    EXPECT_EQ(nav.depth(), depth + 1) << "one result screen per dialog";
    // The state machine repeats the last state: nothing opens again.
    testing_support::spin(100ms);
    EXPECT_EQ(nav.depth(), depth + 1);
}

}  // namespace
}  // namespace app::result_gateway_test
