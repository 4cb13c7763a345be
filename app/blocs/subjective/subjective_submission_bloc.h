#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_pdf_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// An answer sheet (a `pdf` test) or a typed solution (a `text` test).
struct SubmitSubjectiveAnswer {
    TestPDFData test;
    QString filePath;  // the picked PDF; empty for a typed solution
    std::string responseText;
    std::string remarks;
    std::string courseId;  // empty when the test was not opened from a course
    bool operator==(const SubmitSubjectiveAnswer&) const = default;
};
// The answers of a question-and-answer test, one per question of the test's list, in order.
struct SubmitQnaAnswers {
    TestPDFData test;
    std::vector<std::string> answers;
    bool operator==(const SubmitQnaAnswers&) const = default;
};
using SubjectiveSubmissionEvent = std::variant<SubmitSubjectiveAnswer, SubmitQnaAnswers>;

struct SubjectiveSubmissionIdle {
    bool operator==(const SubjectiveSubmissionIdle&) const = default;
};
struct SubjectiveSubmitting {
    bool operator==(const SubjectiveSubmitting&) const = default;
};
// Accepted: the screen shows `message` and reloads the attempt.
struct SubjectiveSubmitted {
    QString message;
    std::string testId;
    bool operator==(const SubjectiveSubmitted&) const = default;
};
// The server answered but did not accept: its message is shown and the student's input stays.
struct SubjectiveSubmitRefused {
    QString message;
    bool operator==(const SubjectiveSubmitRefused&) const = default;
};
// Nothing was sent, or the request failed: the failure's text ("Exception: ..." for the checks).
struct SubjectiveSubmitFailed {
    QString text;
    bool operator==(const SubjectiveSubmitFailed&) const = default;
};
using SubjectiveSubmissionState =
    std::variant<SubjectiveSubmissionIdle, SubjectiveSubmitting, SubjectiveSubmitted, SubjectiveSubmitRefused,
                 SubjectiveSubmitFailed>;

// Sends a subjective answer: uploads the sheet, posts the answer and records an accepted one.
class SubjectiveSubmissionBloc : public platform::Bloc<SubjectiveSubmissionEvent, SubjectiveSubmissionState> {
public:
    using Json = nlohmann::ordered_json;

    // `network` must outlive the state machine.
    explicit SubjectiveSubmissionBloc(NetworkHelper& network);

    // Whether answers may still be given: no end, an end equal to the start, or an end not yet
    // passed.
    static bool canAttempt(const TestPDFData& test, const QDateTime& now);
    // "test_id", "userid", "response_pdf_link", "response_text", "remarks".
    static Json answerBody(const std::string& testId, const std::string& userId, const std::string& link,
                           const std::string& text, const std::string& remarks);
    // "test_id", "userid", "qna_responses" (answers trimmed), "response_text" "No remarks"; fails with
    // "Please answer all questions." when an answer is blank or missing.
    static Json qnaBody(const TestPDFData& test, const std::string& userId,
                        const std::vector<std::string>& answers);

private:
    QCoro::Task<> submitAnswer(SubmitSubjectiveAnswer event, Emit emit);
    QCoro::Task<> submitQna(SubmitQnaAnswers event, Emit emit);
    // `courseId`, when given, records the test as attempted in that course's lists.
    QCoro::Task<> post(Json body, std::string testId, std::optional<std::string> courseId, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
