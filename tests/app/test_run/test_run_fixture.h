#pragma once

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/test_run/end_test_attempt_bloc.h"
#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/blocs/test_run/translation_question_bloc.h"
#include "app/screens/test_run/confirm_submission_dialog_box.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/ui/navigator.h"
#include "tests/app/support/navigator_waits.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/test_papers/paper_fixture.h"
#include "tests/support/test_helpers.h"

// A running test on the loopback sandbox: the test's state machines at the root, a shown
// navigator whose page stands for the test screen, and papers loaded as the test screen loads them.
namespace app::test_run_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// A monotonic clock moved by hand.
struct HandClock {
    std::chrono::milliseconds now{500000};
    QuiloTimer::Clock clock() {
        return [this] { return now; };
    }
};

// The test record, as the catalogue sends it.
inline Json testTitle(const std::string& time = "90", const std::string& compulsory = "0") {
    return {{"id", "t1"},
            {"title", "Mock Test 1"},
            {"test_series_id", "ts1"},
            {"time", time},
            {"questions", "7"},
            {"marks", "28"},
            {"exam_theme", "1"},
            {"free_flag", "0"},
            {"partial_marking", "0"},
            {"show_pause", "1"},
            {"all_question_compulsary", compulsory},
            {"test_questions_url", "https://store/q.json"},
            {"test_questions_url_2", ""},
            {"from_test_maker", false}};
}

// Sections with `counts` questions, numbered on through the paper; `answered` numbers have option 1.
inline TestAnswerPaper::Sections numberedSections(const std::vector<int>& counts,
                                                  const std::set<std::int64_t>& answered = {}) {
    TestAnswerPaper::Sections sections;
    std::int64_t number = 1;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        TestAnswerSection::Questions questions;
        for (int i = 0; i < counts[s]; ++i, ++number) {
            const std::set<int> chosen = answered.contains(number) ? std::set<int>{1} : std::set<int>{};
            auto q = papers_test::question("q" + std::to_string(number), "1", chosen);
            questions.push_back(std::make_shared<const QuestionDetails>(q->copyWith(std::nullopt, number)));
        }
        sections.push_back(papers_test::answerSection("s" + std::to_string(s + 1),
                                                      "Part " + std::to_string(s + 1), questions));
    }
    return sections;
}

class TestRunTest : public api_test::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // The answer file is written to the temporary folder: the test's own.
        m_hadTmp = qEnvironmentVariableIsSet("TMPDIR");
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", dir.path().toUtf8());
        env->auth = u"session-token"_qs;
        env->userId = u"42"_qs;
        auto operations = std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {});
        providers.provideValue<NetworkHelper>(operations);
        providers.provideValue<TestPaperBloc>(papers);
        providers.provideValue<EndTestAttemptBloc>(attempts);
        providers.provide<QuestionNumberBloc>();
        providers.provide<TranslationQuestionBloc>();
        providers.makeRoot();
        nav.resize(390, 844);
        nav.show();
        platform::Navigator::setGlobal(&nav);
        auto* screen = new QLabel(u"test screen"_qs);
        (void)nav.replaceAll(screen, u"TestScreen"_qs);
        testing_support::spin(10ms);
    }
    void TearDown() override {
        // Routes point into this fixture's state machines: they go first.
        auto* last = new QLabel(u"after"_qs);
        (void)nav.replaceAll(last, u"After"_qs);
        testing_support::spin(10ms);
        // What the test started and did not wait for (a submission on time-out, a quiz's questions)
        // ends while the sandbox still answers: a request cut off with the client never resumes.
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s);
        platform::Navigator::setGlobal(nullptr);
        if (m_hadTmp)
            qputenv("TMPDIR", m_oldTmp);
        else
            qunsetenv("TMPDIR");
        ApiTest::TearDown();
    }

    // Loads a paper of `test` with `sections` the way a test-maker paper is built.
    std::shared_ptr<const TestAnswerPaper> load(const Json& test, TestAnswerPaper::Sections sections) {
        const auto before = papers->currentPaper();
        papers->add(GetTestMakerJsonModelEvent{test, "28", std::move(sections)});
        testing_support::waitUntil(
            [&] {
                return std::holds_alternative<TestPaperLoaded>(papers->state()) &&
                       papers->currentPaper() != before;
            },
            5s);
        return papers->currentPaper();
    }
    // The store's address request, the upload and the end-attempt request answered with `attemptId`
    // of test `testId`.
    void serveSubmission(const std::string& attemptId, int endStatus = 200, int uploadStatus = 200,
                         const std::string& testId = "t1") {
        const Json address = {{"presignedUrl", server.baseUrl() + "store/answer"},
                              {"actualUrl", "https://cdn.example/answer.json"}};
        server.addRoute("POST", "*",
                        SandboxResponse::json({{"status", 200}, {"data", address}, {"msg", "ok"}}));
        server.addRoute("PUT", "store/answer", SandboxResponse::text("", "text/plain", uploadStatus));
        const Json attempt = {{"id", attemptId},
                              {"test_id", testId},
                              {"user_id", "42"},
                              {"is_completed", "1"},
                              {"is_attempted", "1"},
                              {"answer", "https://cdn.example/answer.json"},
                              {"answer_url", ""},
                              {"time_remaining", "754"},
                              {"marks", "4.0"},
                              {"started_on", "2026-03-01T09:30:00.000"},
                              {"updated_on", "2026-03-01T10:30:00.000"}};
        server.addRoute(
            "POST", "Test_Series/end_test_attemptv4",
            SandboxResponse::json(
                {{"status", 200}, {"msg", ""}, {"data", {{"test_attempt", attempt}}}, {"message", "ok"}},
                endStatus));
    }
    std::vector<sandbox::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) found.push_back(request);
        return found;
    }
    ConfirmSubmissionDialogBox* openDialog(const Json& test, bool isTimeOut) {
        ConfirmSubmissionDialogBox::Params params;
        params.partialMarking = "0";
        params.questionsUrl = "https://store/q.json";
        params.isTimeOut = isTimeOut;
        params.testSubjectId = "-1";
        params.testSeriesId = "ts1";
        params.testTitleData = test;
        ConfirmSubmissionDialogBox* dialog = ConfirmSubmissionDialogBox::open(&nav, std::move(params));
        testing_support::spin(10ms);
        return dialog;
    }
    // Waits until the top route is named `name`.
    bool waitForTop(const QString& name, std::chrono::milliseconds limit = 10s) {
        return testing_support::waitForTop(nav, name, limit);
    }

    NetworkHelper network{client};
    std::shared_ptr<TestPaperBloc> papers = std::make_shared<TestPaperBloc>(network);
    std::shared_ptr<EndTestAttemptBloc> attempts = std::make_shared<EndTestAttemptBloc>(network);
    platform::BlocProvider providers;
    platform::Navigator nav;

private:
    bool m_hadTmp = false;
    QByteArray m_oldTmp;
};

}  // namespace app::test_run_test
