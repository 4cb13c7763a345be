/*
 * Converts the replies around a subjective test, namely a fetched attempt with its marking and
 * answered questions, and the reply to a submission. Each type has one constant field table that
 * its fromJson and toJson share. Two local codecs tolerate loosely formed dates and integers, so
 * such a value does not make the whole reply fail.
 */
#include "app/models/subjective_test/subjective_test_attempt_response.h"

#include <QString>

#include "app/models/json_fields.h"

namespace app {
namespace {

// A required text read as a date-time; absent when it does not parse.
constexpr json::Codec<std::optional<QDateTime>> kLooseDateTime{
    [](const json::Json& map, std::string_view key) -> std::optional<QDateTime> {
        // The leniency covers only the format: the key must still hold a text, because requireText
        // runs before any parsing.
        const QDateTime value = json::parseDateTime(QString::fromStdString(json::requireText(map, key)));
        // An unparsable text is dropped here, so the member becomes absent and toJson cannot give
        // the original text back.
        return value.isValid() ? std::optional<QDateTime>(value) : std::nullopt;
    },
    &json::writeOptional<QDateTime>};

// Any value's text form read as a decimal integer; 0 when it is none.
constexpr json::Codec<std::int64_t> kLooseInteger{
    [](const json::Json& map, std::string_view key) -> std::int64_t {
        const json::Json* value = json::member(map, key);
        // No value under the key counts as 0, the same result as for an unreadable one.
        if (!value) return 0;
        bool ok = false;
        // The whole text must be a base-10 integer that fits 64 bits: "42" gives 42, while "4.5",
        // "abc" and the empty text leave ok false.
        const qlonglong number = QString::fromStdString(json::textForm(*value)).toLongLong(&ok);
        // Callers cannot tell a sent 0 from a value that failed to parse, since both end as 0.
        return ok ? number : 0;
    },
    &json::asJson<std::int64_t>};

using Q = QnaResponse;
// Each entry takes the text form, so an id sent as the number 17 reads the same as the text "17".
// All members are plain strings, so an absent value cannot be told from an empty text afterwards.
const json::Fields<Q> kQnaResponseFields{
    "answered question",
    {
        {"id", &Q::id, json::textFormOrEmpty},
        {"subjective_test_id", &Q::subjectiveTestId, json::textFormOrEmpty},
        {"subjective_result_id", &Q::subjectiveResultId, json::textFormOrEmpty},
        {"question_id", &Q::questionId, json::textFormOrEmpty},
        {"user_id", &Q::userId, json::textFormOrEmpty},
        {"answer", &Q::answer, json::textFormOrEmpty},
        {"remarks", &Q::remarks, json::textFormOrEmpty},
        {"question", &Q::question, json::textFormOrEmpty},
    }};

using R = SubjectiveTestAttemptResult;
// The three ids are plain texts, whereas marks, section names and links are optional, so an
// attempt that is not marked yet can still be read. Marks stay texts and need converting before
// any sum. Both dates use the loose codec, and an attempt whose dates are unreadable keeps its
// other members. The question list is optional as well, which keeps an absent list distinct from
// an empty one.
const json::Fields<R> kResultFields{"subjective attempt",
                                    {
                                        {"id", &R::id},
                                        {"user_id", &R::userId},
                                        {"test_id", &R::testId},
                                        {"response_pdf_link", &R::responsePdfLink},
                                        {"marks_obtained", &R::marksObtained},
                                        {"section_1_marks", &R::section1Marks},
                                        {"section_2_marks", &R::section2Marks},
                                        {"section_3_marks", &R::section3Marks},
                                        {"section_4_marks", &R::section4Marks},
                                        {"section_5_marks", &R::section5Marks},
                                        {"section_1_name", &R::section1Name},
                                        {"section_2_name", &R::section2Name},
                                        {"section_3_name", &R::section3Name},
                                        {"section_4_name", &R::section4Name},
                                        {"section_5_name", &R::section5Name},
                                        {"result_pdf_link", &R::resultPdfLink},
                                        {"result_status", &R::resultStatus},
                                        {"remark", &R::remark},
                                        {"attempt_datetime", &R::attemptDatetime, kLooseDateTime},
                                        {"result_datetime", &R::resultDatetime, kLooseDateTime},
                                        {"base64", &R::base64, json::keepsDefault},
                                        {"rank", &R::rank, json::keepsDefault},
                                        {"solutions_video", &R::solutionsVideo},
                                        {"solution_pdf_link", &R::solutionPdfLink},
                                        {"QNA", &R::qna, json::omittedWhenAbsent},
                                    }};

// The result is optional, so callers must check that it is present before using the attempt.
const json::Fields<SubjectiveTestAttemptResponse> kResponseFields{
    "subjective attempt reply",
    {
        {"result", &SubjectiveTestAttemptResponse::result},
    }};

using Post = PostSubjectiveTestResponse;
// Only "data" is read loosely; "status" and "message" follow their member types. A null or odd
// "data" therefore gives 0 and leaves the message readable, which is what accepted() tests,
// without looking at the status.
const json::Fields<Post> kPostFields{"subjective submission reply",
                                     {
                                         {"status", &Post::status},
                                         {"message", &Post::message},
                                         {"data", &Post::data, kLooseInteger},
                                     }};

}  // namespace

QnaResponse QnaResponse::fromJson(const nlohmann::ordered_json& map) { return kQnaResponseFields.read(map); }
nlohmann::ordered_json QnaResponse::toJson() const { return kQnaResponseFields.write(*this); }

SubjectiveTestAttemptResult SubjectiveTestAttemptResult::fromJson(const nlohmann::ordered_json& map) {
    return kResultFields.read(map);
}
nlohmann::ordered_json SubjectiveTestAttemptResult::toJson() const { return kResultFields.write(*this); }

SubjectiveTestAttemptResponse SubjectiveTestAttemptResponse::fromJson(const nlohmann::ordered_json& map) {
    return kResponseFields.read(map);
}
nlohmann::ordered_json SubjectiveTestAttemptResponse::toJson() const { return kResponseFields.write(*this); }

PostSubjectiveTestResponse PostSubjectiveTestResponse::fromJson(const nlohmann::ordered_json& map) {
    return kPostFields.read(map);
}
nlohmann::ordered_json PostSubjectiveTestResponse::toJson() const { return kPostFields.write(*this); }

}  // namespace app
