#pragma once

#include <QString>
#include <memory>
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
// Papers compare by identity: every change is a new paper.
struct TestPaperLoaded {
    std::shared_ptr<const TestAnswerPaper> paper;
    bool timeOnly = false;  // only a question's time changed
    bool operator==(const TestPaperLoaded&) const = default;
};
// The paper or its sections could not be fetched, with the request's text.
struct TestPaperErrorState {
    QString message;
    bool operator==(const TestPaperErrorState&) const = default;
};
struct TestPaperSubmission {
    bool submitted = false;
    bool operator==(const TestPaperSubmission&) const = default;
};

using TestPaperState = std::variant<TestPaperInitial, TestPaperLoading, TestQuestionsLoaded, TestPaperLoaded,
                                    TestPaperErrorState, TestPaperSubmission>;

}  // namespace app
