#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "app/blocs/test_run/is_attempted_bloc.h"
#include "app/blocs/test_run/saved_questions_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/screens/test_screen/test_screen.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/navigator_waits.h"
#include "tests/app/test_run/test_run_fixture.h"

// The test screens on the loopback sandbox: the running test's machines and the quiz list's at
// the root, a paper served as the store serves it, and the snack bars read one by one.
namespace app::test_screens_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// Section records of the section list reply.
inline Json sectionJson(const std::string& id, const std::string& title, int maxQuestion = 0) {
    return {{"section_id", id},       {"section_image_link", ""},
            {"section_title", title}, {"max_question", maxQuestion},
            {"cutoff_score", "0"},    {"is_optional", "0"},
            {"part_title", "A"}};
}

class TestScreensTest : public test_run_test::TestRunTest {
protected:
    void SetUp() override {
        TestRunTest::SetUp();
        LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userId), u"42"_qs);
        providers.provideValue<IsAttemptedBloc>(attempted);
        providers.provide<SavedQuestionsBloc>();
        providers.provideValue<DailyQuizBloc>(quizzes);
        numbers()->add(UpdateCurrentQuestionNumberEvent{1});
        testing_support::spin(5ms);
    }
    void TearDown() override {
        FlavorConfig::instance().remoteAppConfig.reset();
        FlavorConfig::instance().savedQuestionsList.clear();
        TestRunTest::TearDown();
    }
    std::shared_ptr<QuestionNumberBloc> numbers() { return providers.get<QuestionNumberBloc>(); }
    // The state machines take events on the next turn of the event loop: they settle first.
    std::int64_t current() {
        testing_support::spin(15ms);
        return numbers()->state().currQuestionNumber;
    }

    // Serves a paper of sections {id, title, row count} and returns the test record that loads it.
    Json servePaper(const std::vector<std::tuple<std::string, std::string, int>>& sections,
                    const std::string& time, const std::string& compulsory = "0") {
        Json rows = Json::array();
        Json list = Json::array();
        int n = 0;
        for (const auto& [id, title, count] : sections) {
            list.push_back(sectionJson(id, title));
            for (int i = 0; i < count; ++i)
                rows.push_back(papers_test::rowJson("r" + std::to_string(++n), id));
        }
        server.addRoute("GET", "store/q.json", SandboxResponse::json(rows));
        server.addRoute(
            "GET", "Test_Series/test_section",
            SandboxResponse::json({{"status", 200}, {"msg", ""}, {"data", list}, {"message", "ok"}}));
        Json test = test_run_test::testTitle(time);
        test["questions"] = std::to_string(n);
        test["attempt_mandatory"] = compulsory;
        test["test_questions_url"] = server.baseUrl() + "store/q.json";
        return test;
    }
    // Opens the test screen as its opener does and waits for the paper.
    TestScreen* openTest(const Json& test) {
        TestScreen::Params params;
        params.test = test;
        params.subjectId = "-1";
        params.clock = clock.clock();
        auto* screen = new TestScreen(std::move(params));
        (void)nav.push(screen, u"TestScreen"_qs);
        EXPECT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"test"_qs; }, 10s));
        testing_support::spin(10ms);
        return screen;
    }
    // The next snack-bar message, put away so the next one shows at once ("" when none).
    QString takeMessage(std::chrono::milliseconds timeout = 2s) {
        return testing_support::takeSnackMessage(&nav, timeout);
    }
    const QuestionDetails& question(std::int64_t number) {
        for (const auto& section : papers->currentPaper()->testSections)
            for (const auto& q : section->questions)
                if (q->questionNumber == number) return *q;
        throw std::out_of_range("no such question");
    }
    bool attemptedFlag(std::int64_t number) {
        const auto& flags = *attempted->state().flags;
        return number >= 1 && number <= static_cast<std::int64_t>(flags.size()) && flags[number - 1];
    }
    static void click(QWidget* widget) {
        const QPointF at = QRectF(widget->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, {}, {});
        QApplication::sendEvent(widget, &release);
    }
    // Sets switches of the cached server configuration.
    void configure(const std::function<void(ConfigurationModel&)>& set) {
        auto model = std::make_shared<ConfigurationModel>();
        set(*model);
        LocalRepo::setConfiguration(*model);
        FlavorConfig::instance().remoteAppConfig = model;
    }

    test_run_test::HandClock clock;
    std::shared_ptr<IsAttemptedBloc> attempted = std::make_shared<IsAttemptedBloc>();
    std::shared_ptr<DailyQuizBloc> quizzes = std::make_shared<DailyQuizBloc>(network);
};

}  // namespace app::test_screens_test
