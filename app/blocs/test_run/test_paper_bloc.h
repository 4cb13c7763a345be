#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/blocs/test_run/test_paper_event.h"
#include "app/blocs/test_run/test_paper_state.h"
#include "app/models/test_paper/section_details.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The running objective test: fetches its rows and translation, builds the answer paper once
// both have arrived, and applies every change the student makes to the paper it holds.
class TestPaperBloc : public platform::Bloc<TestPaperEvent, TestPaperState> {
public:
    using Rows = std::vector<TestQuestionPaperResponse>;

    // `network` must outlive the state machine.
    explicit TestPaperBloc(NetworkHelper& network);

    // The running test's rows and seed, read again by the scoring at submission. Cleared when a
    // test starts, so nothing of the previous test is used.
    static Rows globalQuestionsList;
    static Rows globalQuestionsListTranslated;
    static std::int64_t seedForShuffling;
    static void resetStatics();

    // The question numbered `number` changed by the option rule of an answer; throws
    // TestPaperError for a typed-answer question whose answer names no option.
    static QuestionDetails applyOption(const QuestionDetails& question, const UpdateOptionEvent& event);
    // `paper` with the question numbered `number` replaced by `change` of it; the paper itself
    // when no question has that number.
    static TestAnswerPaper withQuestion(const TestAnswerPaper& paper, std::int64_t number,
                                        const std::function<QuestionDetails(const QuestionDetails&)>& change);

    // The paper the updates apply to now; null before the first build.
    std::shared_ptr<const TestAnswerPaper> currentPaper() const { return m_paper; }

    // The running attempt's end, whichever dialog submits it: one submission at a time, and
    // none once the server has recorded the attempt. Building a paper starts a new attempt.
    // false while another submission holds the attempt or once it has ended.
    bool claimSubmission();
    // The claimed submission stopped before the server recorded the attempt.
    void releaseSubmission();
    // The server recorded the attempt: the paper takes no more changes, and listeners hear
    // TestPaperSubmission with `ended`.
    void endAttempt();
    bool attemptEnded() const { return m_attemptEnd == AttemptEnd::ended; }
    // The running test belongs to a test pass: its requests go to the test-pass server.
    bool testPass() const { return m_testPass; }

    // The sections of a generated test-maker reply's "data" over `rows`, numbered from 1 through
    // the paper; throws JsonReadError for a wrongly typed element.
    static TestAnswerPaper::Sections testMakerSections(const nlohmann::ordered_json& sections,
                                                       const Rows& rows);

private:
    QCoro::Task<> updateQuestion(UpdateQuestionDetailsEvent event, Emit emit);
    QCoro::Task<> updateTranslationQuestion(UpdateTranslationQuestionDetailsEvent event, Emit emit);
    QCoro::Task<> getJsonModel(GetJsonModelEvent event, Emit emit);
    QCoro::Task<> generateTestMakerQuestions(GenerateTestMakerQuestionsEvent event, Emit emit);
    void getTestMakerJsonModel(const GetTestMakerJsonModelEvent& event, Emit emit);
    void buildWhenReady();
    void emitChanged(TestAnswerPaper paper, bool timeOnly, Emit& emit);

    // A build that waits for the rows or the translation of its test.
    struct PendingBuild {
        nlohmann::ordered_json test;
        std::vector<SectionDetails> sections;
        Emit emit;
    };

    enum class AttemptEnd { open, submitting, ended };

    NetworkHelper& m_network;
    AttemptEnd m_attemptEnd = AttemptEnd::open;
    std::shared_ptr<const TestAnswerPaper> m_paper;  // the paper shown now
    TestAnswerPaper::Sections m_sections;            // built last
    std::uint64_t m_generation = 0;                  // one per started test
    bool m_paperPending = false;
    bool m_testPass = false;
    bool m_translationPending = false;
    std::optional<PendingBuild> m_pendingBuild;
};

}  // namespace app
