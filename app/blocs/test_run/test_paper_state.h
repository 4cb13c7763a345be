#pragma once

#include <QString>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_question_paper_response.h"

namespace app {

struct TestPaperInitial {
    bool operator==(const TestPaperInitial&) const = default;
};
struct TestPaperLoading {
    bool operator==(const TestPaperLoading&) const = default;
};
struct TestQuestionsLoaded {
    std::shared_ptr<const std::vector<TestQuestionPaperResponse>> questions;
    bool operator==(const TestQuestionsLoaded&) const = default;
};
// A test-maker test's generated rows and sections, ready to be built into a paper.
struct TestMakerQuestionsGenerated {
    std::shared_ptr<const std::vector<TestQuestionPaperResponse>> questions;
    TestAnswerPaper::Sections sections;
    std::string message;
    double totalMarks = 0.0;
    bool operator==(const TestMakerQuestionsGenerated&) const = default;
};
// Papers compare by identity: every change is a new paper.
struct TestPaperLoaded {
    std::shared_ptr<const TestAnswerPaper> paper;
    bool timeOnly = false;  // only a question's time changed
    bool operator==(const TestPaperLoaded&) const = default;
};
// The paper or its sections could not be fetched, or a test-maker generation failed; with the
// request's text.
struct TestPaperErrorState {
    QString message;
    bool operator==(const TestPaperErrorState&) const = default;
};
struct TestPaperSubmission {
    bool submitted = false;
    bool ended = false;  // the server recorded the attempt: the paper takes no more changes
    bool operator==(const TestPaperSubmission&) const = default;
};

using TestPaperState =
    std::variant<TestPaperInitial, TestPaperLoading, TestQuestionsLoaded, TestMakerQuestionsGenerated,
                 TestPaperLoaded, TestPaperErrorState, TestPaperSubmission>;

}  // namespace app
