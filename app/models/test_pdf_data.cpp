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

// A window end is optional; an empty text is no date, and an empty date is written as one.
constexpr json::Codec<std::optional<QDateTime>> kDateOrEmptyText{
    [](const json::Json& map, std::string_view key) -> std::optional<QDateTime> {
        const json::Json* value = json::member(map, key);
        if (!value || (value->is_string() && value->get_ref<const std::string&>().empty()))
            return std::nullopt;
        return json::requireDateTime(map, key);
    },
    [](const std::optional<QDateTime>& value) {
        return json::Json(value ? json::dateTimeText(*value) : "");
    }};

// Kept as sent, but only a boolean or null.
constexpr json::Codec<json::Json> kBooleanOrNull{[](const json::Json& map, std::string_view key) {
                                                     const json::Json* value = json::member(map, key);
                                                     return value ? json::Json(json::requireBool(map, key))
                                                                  : json::Json();
                                                 },
                                                 &json::asJson<json::Json>};

using T = TestPDFData;
const json::Fields<T> kTestPdfDataFields{
    "test PDF",
    {
        {"id", &T::id},
        {"response_type", &T::responseType, kResponseType},
        {"title", &T::title},
        {"test_series_id", &T::testSeriesId},
        {"free_flag", &T::freeFlag},
        {"time", &T::time},
        {"questions", &T::questions},
        {"marks", &T::marks},
        {"pdf_url", &T::pdfUrl},
        {"save_flag", &T::saveFlag},
        {"exam_theme", &T::examTheme},
        {"terms_url", &T::termsUrl},
        {"positive_marks", &T::positiveMarks},
        {"negative_marks", &T::negativeMarks},
        {"date_time", &T::dateTime, kDateOrEmptyText},
        {"enddatetime", &T::enddatetime, kDateOrEmptyText},
        {"type", &T::type},
        {"option_count", &T::optionCount},
        {"solution_url", &T::solutionUrl},
        {"solution_pdf", &T::solutionPdf},
        {"solution_pdf2", &T::solutionPdf2},
        {"max_test_attempt", &T::maxTestAttempt, json::optionalTextForm},
        {"show_result", &T::showResult, json::optionalTextForm},
        {"show_rank", &T::showRank, json::optionalTextForm},
        {"show_solutions", &T::showSolutions, json::optionalTextForm},
        {"show_total_students", &T::showTotalStudents, json::optionalTextForm},
        {"is_completed", &T::isCompleted, kBooleanOrNull},
        {"remainingtime", &T::remainingtime},
        {"enable_negative_marks_for_fifth_option", &T::enableNegativeMarksForFifthOption,
         json::optionalTextForm},
        {"all_question_compulsary", &T::allQuestionCompulsary, json::optionalTextForm},
        {"is_test_attempted", &T::isTestAttempted},
        {"solutions_video", &T::solutionsVideo},
        {"QNA", &T::qna, json::keepsDefault},
    }};

}  // namespace

TestPDFData TestPDFData::fromJson(const Json& map) { return kTestPdfDataFields.read(map); }
nlohmann::ordered_json TestPDFData::toJson() const { return kTestPdfDataFields.write(*this); }

}  // namespace app
