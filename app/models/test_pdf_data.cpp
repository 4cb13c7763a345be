#include "app/models/test_pdf_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// "response_type" in any case; `pdf` when it names no kind.
constexpr json::Codec<SubjectiveTestResponseType> kResponseType{
    [](const json::Json& map, std::string_view key) {
        const json::Json* value = json::member(map, key);
        return (value ? SubjectiveTestResponseTypes::fromJson(*value) : std::nullopt)
            .value_or(SubjectiveTestResponseType::pdf);
    },
    [](const SubjectiveTestResponseType& type) {
        return json::Json(SubjectiveTestResponseTypes::code(type));
    }};

// A window end is optional (one that does not read is none, see the table); an empty date is
// written as an empty text.
constexpr json::Codec<std::optional<QDateTime>> kDateOrEmptyText{
    &json::readOptional<QDateTime>, [](const std::optional<QDateTime>& value) {
        return json::Json(value ? json::dateTimeText(*value) : "");
    }};

// Texts are kept in their text form, whatever kind the server sent, since the cards only show or
// pass them on; a window end that does not read is none. Only a "QNA" that is not a list of
// objects fails the record.
using T = TestPDFData;
const json::Fields<T> kTestPdfDataFields{
    "test PDF",
    {
        {"id", &T::id, json::optionalTextForm},
        {"response_type", &T::responseType, kResponseType},
        {"title", &T::title, json::optionalTextForm},
        {"test_series_id", &T::testSeriesId, json::optionalTextForm},
        {"free_flag", &T::freeFlag},
        {"time", &T::time, json::optionalTextForm},
        {"questions", &T::questions, json::optionalTextForm},
        {"marks", &T::marks, json::optionalTextForm},
        {"pdf_url", &T::pdfUrl, json::optionalTextForm},
        {"save_flag", &T::saveFlag, json::optionalTextForm},
        {"exam_theme", &T::examTheme},
        {"terms_url", &T::termsUrl, json::optionalTextForm},
        {"positive_marks", &T::positiveMarks},
        {"negative_marks", &T::negativeMarks},
        {"date_time", &T::dateTime, kDateOrEmptyText, json::absentWhenUnreadable},
        {"enddatetime", &T::enddatetime, kDateOrEmptyText, json::absentWhenUnreadable},
        {"type", &T::type, json::optionalTextForm},
        {"option_count", &T::optionCount, json::optionalTextForm},
        {"solution_url", &T::solutionUrl, json::optionalTextForm},
        {"solution_pdf", &T::solutionPdf, json::optionalTextForm},
        {"solution_pdf2", &T::solutionPdf2, json::optionalTextForm},
        {"max_test_attempt", &T::maxTestAttempt, json::optionalTextForm},
        {"show_result", &T::showResult, json::optionalTextForm},
        {"show_rank", &T::showRank, json::optionalTextForm},
        {"show_solutions", &T::showSolutions, json::optionalTextForm},
        {"show_total_students", &T::showTotalStudents, json::optionalTextForm},
        {"is_completed", &T::isCompleted},
        {"remainingtime", &T::remainingtime},
        {"enable_negative_marks_for_fifth_option", &T::enableNegativeMarksForFifthOption,
         json::optionalTextForm},
        {"all_question_compulsary", &T::allQuestionCompulsary, json::optionalTextForm},
        {"is_test_attempted", &T::isTestAttempted},
        {"solutions_video", &T::solutionsVideo, json::optionalTextForm},
        {"QNA", &T::qna, json::keepsDefault},
    }};

}  // namespace

TestPDFData TestPDFData::fromJson(const Json& map) { return kTestPdfDataFields.read(map); }
nlohmann::ordered_json TestPDFData::toJson() const { return kTestPdfDataFields.write(*this); }

}  // namespace app
