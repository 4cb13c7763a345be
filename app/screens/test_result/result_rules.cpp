/*
 * Keeps the result pages' rules and wording as plain functions over the test JSON, the overview
 * counts and the OMR model, with no widgets involved. The JSON readers valueText, testSwitch and
 * testLink sit at the bottom, and the row and button rules are built on them. Absent values become
 * text rather than errors, so callers compare strings or test for emptiness.
 */
#include "app/screens/test_result/result_rules.h"

#include <QStringList>

#include "app/models/json_read.h"
#include "app/models/number_text.h"
#include "app/models/test_paper/test_helper.h"

namespace app::result_rules {

// A JSON null becomes an empty string, so missing figures show as blank rather than as a word.
QString valueText(const Json& value) {
    return value.is_null() ? QString() : QString::fromStdString(json::textForm(value));
}

// A missing key gives the text "null", which is neither "0" nor "1". A test for == "1" therefore
// treats it as off, while one for != "0" treats it as on.
std::string testSwitch(const Json& test, const char* key) {
    const Json* value = json::member(test, key);
    return value ? json::textForm(*value) : std::string("null");
}

QString testLink(const Json& test, const char* key) {
    return QString::fromStdString(json::textOrEmpty(test, key));
}

// The member pointer selects which question list to copy from each section, so one function serves
// every outcome. Sections keep their order, and those with an empty list are kept as well.
SectionQuestionsList outcomeOf(const TestHelper& helper,
                               TestAnswerSection::Questions TestHelper::SectionQuestions::*list) {
    SectionQuestionsList sections;
    for (const TestHelper::SectionQuestions& section : helper.sectionQuestions)
        sections.emplace_back(section.sectionTitle, section.*list);
    return sections;
}

QString scoreText(double score, double total) {
    return QString::fromStdString(number_text::decimalText(score) + " / " + number_text::decimalText(total));
}

// With 3 correct and 1 incorrect this gives 3 / 4, shown as "75.0 %". The zero check avoids
// dividing by zero when nothing was answered.
QString accuracyText(std::int64_t correct, std::int64_t incorrect) {
    const std::int64_t answered = correct + incorrect;
    const double accuracy =
        answered == 0 ? 0.0 : static_cast<double>(correct) / static_cast<double>(answered) * 100.0;
    return QString::number(accuracy, 'f', 1) + u" %"_qs;
}

std::vector<StatRow> overviewRows(const OverviewEntity& overview, const std::optional<RankData>& rank,
                                  const Json& test) {
    std::vector<StatRow> rows;
    rows.push_back({u"score"_qs, u"Your Score"_qs, scoreText(overview.score, overview.total)});
    // Only an explicit "0" removes the rank row, so a missing switch keeps it. Without rank data
    // the row reads " / " and the percentile below is blank, which keeps the rows in place.
    if (testSwitch(test, "show_rank") != "0")
        rows.push_back({u"rank"_qs, u"Rank"_qs,
                        (rank ? valueText(rank->rank) : QString()) + u" / "_qs +
                            (rank ? valueText(rank->total) : QString())});
    rows.push_back({u"percentile"_qs, u"Percentile"_qs, rank ? valueText(rank->percentile) : QString()});
    rows.push_back({u"correct"_qs, u"Correct"_qs, QString::number(overview.correct)});
    rows.push_back({u"incorrect"_qs, u"Incorrect"_qs, QString::number(overview.incorrect)});
    rows.push_back({u"unattempted"_qs, u"Unattempted"_qs, QString::number(overview.unattempted)});
    rows.push_back({u"accuracy"_qs, u"Accuracy"_qs, accuracyText(overview.correct, overview.incorrect)});
    return rows;
}

// Needs both the switch at "1" and a non-empty link.
std::optional<LinkButton> solutionVideoButton(const Json& test) {
    const QString video = testLink(test, "test_solutions_video");
    if (testSwitch(test, "show_solutions_video") != "1" || video.isEmpty()) return std::nullopt;
    return LinkButton{u"View Video"_qs, video};
}

std::vector<LinkButton> solutionPdfButtons(const Json& test) {
    std::vector<LinkButton> buttons;
    if (testSwitch(test, "show_solutions_pdf") != "1") return buttons;
    const QString first = testLink(test, "test_solutions_pdf");
    const QString second = testLink(test, "test_solutions_pdf2");
    if (!first.isEmpty()) buttons.push_back({u"View PDF"_qs, first});
    // The second file is numbered only next to a first one; on its own it is simply "View PDF".
    if (!second.isEmpty()) buttons.push_back({first.isEmpty() ? u"View PDF"_qs : u"View PDF 2"_qs, second});
    return buttons;
}

QStringList tabLabels(bool topScorersEnabled) {
    QStringList labels{u"Overview"_qs, u"Correct"_qs, u"Incorrect"_qs, u"Unattempted"_qs};
    // Appended last, so the indexes of the other four tabs are the same with or without it.
    if (topScorersEnabled) labels << u"Top Scorers"_qs;
    return labels;
}

// "3,1,3" gives the set {1, 3}: duplicates merge and the order is lost. Parts that readWhole
// cannot read are skipped.
std::set<std::int64_t> correctOptions(const std::string& answer) {
    std::set<std::int64_t> numbers;
    const QStringList parts = QString::fromStdString(answer).split(u',');
    for (const QString& part : parts)
        if (const auto number = number_text::readWhole(part.toStdString())) numbers.insert(*number);
    return numbers;
}

// Correctness is tested first, so a right option keeps the correct colour whether or not it was
// selected, and only a wrong choice gets the incorrect one.
OptionBorder optionBorder(bool correct, bool selected) {
    if (correct) return {kCorrect, 2};
    if (selected) return {kIncorrect, 2};
    return {QColor(0x53, 0x52, 0x58), 1};
}

QString durationText(std::int64_t seconds) {
    return QString::fromStdString(TestHelper::secondsToMinutes(seconds)) + u" sec"_qs;
}

// negativeMarks is the amount taken off per wrong answer, given as a positive number: 4 and 1 with
// 10 correct and 3 incorrect give 40 - 3, shown as "37.000".
QString omrScoreText(double positiveMarks, double negativeMarks, std::int64_t correct,
                     std::int64_t incorrect) {
    const double score =
        positiveMarks * static_cast<double>(correct) - static_cast<double>(incorrect) * negativeMarks;
    return QString::number(score, 'f', 3);
}

// Same ratio as accuracyText but with two decimals and its own suffix: 2 correct and 1 incorrect
// read "66.67% Accuracy".
QString omrAccuracyText(std::int64_t correct, std::int64_t incorrect) {
    const std::int64_t answered = correct + incorrect;
    const double accuracy =
        answered == 0 ? 0.0 : static_cast<double>(correct) / static_cast<double>(answered) * 100.0;
    return QString::number(accuracy, 'f', 2) + u"% Accuracy"_qs;
}

// The time is in minutes and the remainder in seconds, hence the factor 60: "30" and "600" give
// 1800 - 600 = 1200. A figure that cannot be read counts as 0.
std::int64_t omrSecondsTaken(const TestOmrModel& model) {
    const std::int64_t minutes = number_text::readWhole(model.time).value_or(0);
    const std::int64_t remaining = number_text::readWhole(model.timeRemaining).value_or(0);
    return minutes * 60 - remaining;
}

}  // namespace app::result_rules
