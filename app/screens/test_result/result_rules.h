#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_paper/overview_entity.h"
#include "app/models/test_result/rank_data.h"
#include "app/models/test_paper/test_helper.h"
#include "app/screens/test_result/solution_set.h"

// What the result screens show, as pure functions of the records, so each rule is decided once.
namespace app::result_rules {

using Json = nlohmann::ordered_json;

// The result categories' colours of the tabbed screen.
inline const QColor kCorrect = QColor(0x4C, 0xB1, 0x4B);
inline const QColor kIncorrect = QColor(0xF5, 0x42, 0x35);
inline const QColor kUnattempted = QColor(0x99, 0x99, 0x99);
// And of the one-page components.
inline const QColor kCorrectBright = QColor(0x23, 0xC2, 0x21);
inline const QColor kIncorrectBright = QColor(0xFF, 0x24, 0x27);
inline const QColor kUnattemptedCyan = QColor(0x26, 0xC6, 0xDA);
inline const QColor kColumn = QColor(0x08, 0x8E, 0xFF);

// A value as its text form; the empty text for none or null.
QString valueText(const Json& value);
// A switch of the test read as text ("null" when absent).
std::string testSwitch(const Json& test, const char* key);
// A link of the test; empty when absent.
QString testLink(const Json& test, const char* key);

// "12.0 / 50.0".
QString scoreText(double score, double total);
// "66.7 %": correct / (correct + incorrect) with one decimal; "0.0 %" without an answered question.
QString accuracyText(std::int64_t correct, std::int64_t incorrect);

// One statistic row of the overview: its picture key ("assets/images/" + key + ".png"), label
// and value.
struct StatRow {
    QString key;
    QString label;
    QString value;
    bool operator==(const StatRow&) const = default;
};
// The overview's rows: score, rank (unless the test's "show_rank" is "0"), percentile, the three
// counts and the accuracy. Without rank data, or without one of its values, that value is empty.
std::vector<StatRow> overviewRows(const OverviewEntity& overview, const std::optional<RankData>& rank,
                                  const Json& test);

// A button that opens a link.
struct LinkButton {
    QString label;
    QString link;
    bool operator==(const LinkButton&) const = default;
};
// "View Video" when "show_solutions_video" is "1" and the video link is not empty.
std::optional<LinkButton> solutionVideoButton(const Json& test);
// When "show_solutions_pdf" is "1": "View PDF" for the first PDF, then the second as "View PDF 2"
// (or "View PDF" when it is the only one); none for empty links.
std::vector<LinkButton> solutionPdfButtons(const Json& test);

// The tabs of the tabbed result, with "Top Scorers" last when enabled.
QStringList tabLabels(bool topScorersEnabled);

// One outcome's questions of the helper's maps (the member names which), section by section in
// paper order; a section without such questions keeps its entry with an empty list.
SectionQuestionsList outcomeOf(const TestHelper& helper,
                               TestAnswerSection::Questions TestHelper::SectionQuestions::*list);

// The options that a question's "answer" names ("1,3"), counting from 1.
std::set<std::int64_t> correctOptions(const std::string& answer);
// An option's frame on the full solution: green 2 for a correct option, red 2 for a wrong one
// the student chose, grey 1 for any other.
struct OptionBorder {
    QColor color;
    int width = 1;
    bool operator==(const OptionBorder&) const = default;
};
OptionBorder optionBorder(bool correct, bool selected);

// A time sum as the statistics show it: "01:05 sec".
QString durationText(std::int64_t seconds);

// The OMR overview: positive × correct − negative × incorrect with three decimals ("18.000").
QString omrScoreText(double positiveMarks, double negativeMarks, std::int64_t correct,
                     std::int64_t incorrect);
// "75.00% Accuracy"; "0.00% Accuracy" without an answered question.
QString omrAccuracyText(std::int64_t correct, std::int64_t incorrect);
// The seconds used: "time" (minutes) × 60 − "timeRemaining" (seconds), each read as a whole
// number (an unreadable one counts as 0).
std::int64_t omrSecondsTaken(const TestOmrModel& model);

}  // namespace app::result_rules
