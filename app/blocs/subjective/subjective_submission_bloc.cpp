/*
 * Takes a student's answer to a subjective test from local checks to the server's verdict,
 * reporting each stage as a state. Both submission kinds build a JSON body with a static helper
 * and hand it to one shared posting step, which tells acceptance from refusal. Failed checks carry
 * their own exception type so their wording can be prefixed, while other exceptions become text
 * through the platform helper. A submission resets to idle first and then ends as submitted,
 * refused or failed.
 */
#include "app/blocs/subjective/subjective_submission_bloc.h"

#include "app/api/bucket_file_upload_helper.h"
#include "app/api/custom_exception.h"
#include "app/api/network_helper.h"
#include "app/base/blank_text.h"
#include "app/flavors/flavor_config.h"
#include "app/models/subjective_test/subjective_test_attempt_response.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// The checks' failures read as the student sees them.
class SubmissionCheck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The prefix is added only here, so a check for a missing file reads "Exception: Please select a
// file".
QString checkText(const SubmissionCheck& failure) {
    return u"Exception: "_qs + QString::fromUtf8(failure.what());
}

}  // namespace

SubjectiveSubmissionBloc::SubjectiveSubmissionBloc(NetworkHelper& network)
    : Bloc(SubjectiveSubmissionIdle{}), m_network(network) {
    // The handlers take the event by value, so the coroutine keeps its own copy across each wait,
    // even once the lambda's reference is gone.
    on<SubmitSubjectiveAnswer>(
        [this](const SubmitSubjectiveAnswer& event, Emit emit) { return submitAnswer(event, emit); });
    on<SubmitQnaAnswers>([this](const SubmitQnaAnswers& event, Emit emit) { return submitQna(event, emit); });
}

bool SubjectiveSubmissionBloc::canAttempt(const TestPDFData& test, const QDateTime& now) {
    if (!test.enddatetime) return true;
    // An end equal to the start means there is no window: with both at 10:00, an answer at 12:00
    // is still taken.
    if (test.dateTime && *test.dateTime == *test.enddatetime) return true;
    // The end itself still counts as open; only an end strictly before now refuses. A start in the
    // future is not looked at.
    return !(*test.enddatetime < now);
}

nlohmann::ordered_json SubjectiveSubmissionBloc::answerBody(const std::string& testId,
                                                            const std::string& userId,
                                                            const std::string& link, const std::string& text,
                                                            const std::string& remarks) {
    return {{"test_id", testId},
            {"userid", userId},
            {"response_pdf_link", link},
            {"response_text", text},
            {"remarks", remarks}};
}

nlohmann::ordered_json SubjectiveSubmissionBloc::qnaBody(const TestPDFData& test, const std::string& userId,
                                                         const std::vector<std::string>& answers) {
    Json responses = Json::array();
    for (std::size_t i = 0; i < test.qna.size(); ++i) {
        // Answers pair with questions by index. With three questions and two answers, i = 2 stops
        // at the size test, before answers[2] could be read. Surplus answers are ignored.
        if (i >= answers.size() || isBlank(answers[i])) throw SubmissionCheck("Please answer all questions.");
        // Only the outer whitespace goes: "  a b " is sent as "a b".
        responses.push_back({{"question_id", test.qna[i].id},
                             {"answer", QString::fromStdString(answers[i]).trimmed().toStdString()}});
    }
    return {{"test_id", test.id.value_or("")},
            {"userid", userId},
            {"qna_responses", std::move(responses)},
            {"response_text", "No remarks"}};
}

QCoro::Task<> SubjectiveSubmissionBloc::submitAnswer(SubmitSubjectiveAnswer event, Emit emit) {
    // Every submission starts afresh, so a refusal repeated word for word is shown again.
    emit(SubjectiveSubmissionIdle{});
    if (!canAttempt(event.test, QDateTime::currentDateTime())) {
        emit(SubjectiveSubmitFailed{u"Test has ended"_qs});
        co_return;
    }
    // Any response type other than pdf is handled as typed text.
    const bool sheet = event.test.responseType == SubjectiveTestResponseType::pdf;
    // The checks come before any progress is shown: a refused check opens no dialog.
    if (sheet && event.filePath.section(u'/', -1).isEmpty()) {
        // The part after the last slash is empty for "docs/" as well as for an empty path, so both
        // land here, while "docs/a.pdf" passes. The exception object only supplies the wording and
        // is not thrown.
        emit(SubjectiveSubmitFailed{checkText(SubmissionCheck("Please select a file"))});
        co_return;
    }
    if (!sheet && isBlank(event.responseText)) {
        emit(SubjectiveSubmitFailed{checkText(SubmissionCheck("Please enter your solution"))});
        co_return;
    }
    emit(SubjectiveSubmitting{});
    try {
        // Stays empty for a typed solution, which is posted without a sheet.
        std::string link;
        if (sheet) {
            BucketFileUploadHelper::FailureNotice noNotice;
            const QString prefix = FlavorConfig::instance().alias + u'/';
            // The upload has to finish before the body is built, because the body carries the
            // stored link.
            const QString stored = co_await BucketFileUploadHelper::uploadFile(
                m_network, noNotice, event.filePath, Mime::pdf, prefix);
            // Thrown rather than emitted, so the handler below ends the submission and nothing is
            // posted.
            if (stored.isEmpty()) throw SubmissionCheck("Error while uploading");
            link = stored.toStdString();
        }
        // A sheet drops typed text even when the event brings some along.
        const std::string text = sheet ? std::string() : event.responseText;
        Json body = answerBody(event.test.id.value_or(""), LocalRepo::getUserId(), link, text, event.remarks);
        co_await post(std::move(body), event.test.id.value_or(""), event.courseId, emit);
    } catch (const SubmissionCheck& failure) {
        // This handler must stay ahead of the catch-all, which would otherwise take the checks'
        // failures and lose their prefix.
        emit(SubjectiveSubmitFailed{checkText(failure)});
    } catch (...) {
        emit(SubjectiveSubmitFailed{platform::currentExceptionText()});
    }
}

QCoro::Task<> SubjectiveSubmissionBloc::submitQna(SubmitQnaAnswers event, Emit emit) {
    emit(SubjectiveSubmissionIdle{});
    emit(SubjectiveSubmitting{});
    try {
        // A blank answer throws here, before anything is sent, so the states run idle, submitting,
        // failed.
        Json body = qnaBody(event.test, LocalRepo::getUserId(), event.answers);
        // No course is passed, so an accepted submission of this kind leaves no local attempted
        // mark.
        co_await post(std::move(body), event.test.id.value_or(""), std::nullopt, emit);
    } catch (const SubmissionCheck& failure) {
        emit(SubjectiveSubmitFailed{checkText(failure)});
    } catch (...) {
        emit(SubjectiveSubmitFailed{platform::currentExceptionText()});
    }
}

QCoro::Task<> SubjectiveSubmissionBloc::post(Json body, std::string testId,
                                             std::optional<std::string> courseId, Emit emit) {
    // A request that throws is not handled here: the exception passes through the caller's
    // co_await into its try block, which emits the failed state.
    const PostSubjectiveTestResponse reply = co_await m_network.postSubjectiveTestAnswer(std::move(body));
    const QString message = QString::fromStdString(reply.message);
    if (!reply.accepted()) {
        // Refused: the student sees why, and keeps what they wrote to try again.
        emit(SubjectiveSubmitRefused{message});
        co_return;
    }
    // Marked only after acceptance, and before the state goes out, so whoever reacts to it finds
    // the mark already stored.
    if (courseId) LocalRepo::markSubjectiveTestAttempted(*courseId, testId);
    emit(SubjectiveSubmitted{message, testId});
}

}  // namespace app
