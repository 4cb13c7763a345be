/*
 * Checks what the user picks and types for a custom test, then builds two JSON values from it.
 * Counts and minutes go through one strict number reader, so typing, submitting and the request
 * body agree on what a number is. The body made by generateBody is also the input of customTest,
 * which reads the ids, the time and the question counts back from it. Nothing is kept between
 * calls: each function works on its arguments alone.
 */
#include "app/blocs/test_maker/test_maker_form.h"

#include <algorithm>

#include "app/models/json_date_time.h"
#include "app/models/test_title_data.h"

namespace app {
namespace {

// A whole number written in decimal digits alone (a sign or any other character: none).
std::optional<long long> wholeNumber(const QString& text) {
    // Nine digits are at most 999999999, which fits an int, so the narrowing casts in limitOf and
    // timeLimit lose nothing.
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    // Checked by hand because toLongLong would also take a sign; "+5" has to give none here.
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    return text.toLongLong();
}

// A number typed with a sign: "-3" is a number, but not a valid count.
std::optional<long long> signedNumber(const QString& text) {
    // One minus is taken off and the rest must be digits alone: "-3" gives -3, while "-" and "--3"
    // give none.
    if (text.startsWith(u'-')) {
        const auto magnitude = wholeNumber(text.mid(1));
        return magnitude ? std::optional<long long>(-*magnitude) : std::nullopt;
    }
    return wholeNumber(text);
}

}  // namespace

// The search comes before the limit check, so a chosen position can still be removed when the
// selection is full. Removing keeps the order of the rest: {2, 0, 4} without 0 is {2, 4}.
TestMakerForm::Toggle TestMakerForm::toggle(std::vector<int>& chosen, int position) {
    const auto found = std::find(chosen.begin(), chosen.end(), position);
    if (found != chosen.end()) {
        chosen.erase(found);
        return Toggle::removed;
    }
    if (static_cast<int>(chosen.size()) >= kMaxSelection) return Toggle::refused;
    chosen.push_back(position);
    return Toggle::added;
}

int TestMakerForm::limitOf(const TestMakerSectionData& section) {
    // "30" gives 30 and "120" gives 50. A size of ten digits or more reads as none and ends at the
    // same cap.
    const auto size = wholeNumber(QString::fromStdString(section.maxQuestions).trimmed());
    if (!size) return kMaxQuestions;
    return static_cast<int>(std::min<long long>(*size, kMaxQuestions));
}

QString TestMakerForm::overLimit(int limit) { return u"Max allowed is %1 questions"_qs.arg(limit); }

// Milder than submitMessage, as the user may not have finished: with a limit of 50, "" and "0"
// pass here, "-3" is invalid and "51" is over the limit.
std::optional<QString> TestMakerForm::typingMessage(const QString& text, int limit) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const auto number = signedNumber(trimmed);
    if (!number || *number < 0) return QString::fromUtf8(kInvalidNumber);
    if (*number > limit) return overLimit(limit);
    return std::nullopt;
}

std::optional<QString> TestMakerForm::submitMessage(const QString& text, int limit) {
    // Empty text reads as no number, so a field left blank is refused here although it passes
    // while typing.
    const auto number = signedNumber(text.trimmed());
    if (!number || *number < 1) return QString::fromUtf8(kInvalidNumber);
    if (*number > limit) return overLimit(limit);
    return std::nullopt;
}

std::optional<int> TestMakerForm::timeLimit(const QString& text) {
    // The unsigned reader is enough, since a negative time and an unreadable one both give none.
    const auto minutes = wholeNumber(text.trimmed());
    if (!minutes || *minutes < 1) return std::nullopt;
    return static_cast<int>(*minutes);
}

QString TestMakerForm::joinedIds(const std::vector<TestMakerTestSeriesData>& chosen) {
    QStringList ids;
    for (const auto& series : chosen) ids << QString::fromStdString(series.id);
    return ids.join(u',');
}

nlohmann::ordered_json TestMakerForm::generateBody(const QString& seriesIds,
                                                   const std::vector<TestMakerSectionData>& sections,
                                                   const std::vector<QString>& counts, const QString& time) {
    // Made an array at once, so that a body without sections holds [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Sections and counts are paired by index, and the shorter list ends the loop.
    for (std::size_t i = 0; i < sections.size() && i < counts.size(); ++i) {
        // Written back from the number and not from the text, so " 07 " is sent as "7"; text that
        // is no number is sent as "0".
        const long long count = signedNumber(counts[i].trimmed()).value_or(0);
        list.push_back(
            {{"section_id", sections[i].sectionId}, {"number_of_questions", std::to_string(count)}});
    }
    return {{"test_series_id", seriesIds.toStdString()},
            {"test_sections", std::move(list)},
            {"total_time", time.trimmed().toStdString()}};
}

nlohmann::ordered_json TestMakerForm::customTest(const nlohmann::ordered_json& body, const QDateTime& now) {
    long long questions = 0;
    // The counts are text in the body, so they are parsed before adding: "10" and "15" give a
    // total of "25". std::stoll throws on text that does not start with a number, which
    // generateBody never writes.
    for (const auto& section : body.value("test_sections", nlohmann::ordered_json::array()))
        questions += std::stoll(section.value("number_of_questions", std::string("0")));
    // One text serves as both date_time and enddatetime, so the two are equal.
    const std::string moment = json::dateTimeText(now);
    // Value types matter here: counts and most flags are text such as "0" and "1", while
    // from_test_maker, is_completed and is_test_attempted are real booleans.
    const nlohmann::ordered_json record{
        {"id", ""},
        {"title", "Custom Test"},
        {"test_series_id", body.value("test_series_id", std::string())},
        {"time", body.value("total_time", std::string())},
        {"questions", std::to_string(questions)},
        {"free_flag", "0"},
        {"is_paid", "1"},
        {"from_test_maker", true},
        {"is_completed", false},
        {"is_test_attempted", false},
        {"date_time", moment},
        {"enddatetime", moment},
        {"result_date_time", nullptr},
        {"upcoming_date_time", nullptr},
        {"show_result", "1"},
        {"show_sectionselector", "1"},
        {"show_solutions", "1"},
        {"show_solutions_pdf", "1"},
        {"show_solutions_image", "1"},
        {"show_solutions_video", "0"},
        {"show_rank", "0"},
        {"show_percentile", "0"},
        {"show_total_students", "0"},
        {"show_pause", "0"},
        {"save_flag", "0"},
        {"shuffle_questions", "0"},
        {"attempt_enabled", "0"},
        {"attempt_mandatory", "0"},
        {"max_test_attempt", "0"},
        {"remaining_attempt", "0"},
        {"marks", "0"},
        {"partial_marking", "0"},
        {"partial_scoring_scheme", ""},
        {"cutoff_score", "0"},
        {"minimumsection", "0"},
        {"maximumsection", "0"},
        {"enable_calculator", "0"},
        {"enable_questionpaper", "0"},
        {"telegram_link", ""},
        {"telegram_rank", "0"},
        {"telegram_score", "0"},
        {"password", ""},
        {"pdf_url", ""},
        {"language", ""},
        {"exam_theme", ""},
        {"ui_type", ""},
        {"test_questions_url", ""},
        {"test_questions_url_2", ""},
        {"test_solutions_pdf", ""},
        {"test_solutions_pdf2", ""},
        {"test_solutions_image", ""},
        {"test_solutions_video", ""},
        {"test_subject_id", ""},
        {"thumbnail", ""},
        {"test_solutions_link", nullptr},
        {"all_question_compulsary", nullptr},
    };
    // Through the record, so the engine gets the record's own keys, order and date form.
    return TestTitleData::fromJson(record).toJson();
}

}  // namespace app
