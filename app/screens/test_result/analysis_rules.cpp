/*
 * Turns the loosely typed figures of a test result into the numbers and texts that the analysis
 * cards show. Values arrive as JSON numbers, texts or nothing, and small helpers read them into
 * optionals that stay empty when a value cannot be used. The functions built on them then choose
 * the fallback: kNoFigure for a text, 0 for a count or a ratio's operand. Nothing is kept between
 * calls, so they can be called in any order.
 */
#include "app/screens/test_result/analysis_rules.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/models/json_read.h"
#include "app/models/test_paper/overview_entity.h"

namespace app::analysis_rules {

namespace {

// A value read as a decimal: a number as it is, a text parsed whole; none otherwise.
std::optional<double> analysisDecimal(const nlohmann::ordered_json& value) {
    // Spaces around a text are dropped, so " 12.5 " reads as 12.5, while "12 marks" gives none. Qt
    // also parses "inf" and "nan" successfully, hence the check for a finite number. Booleans and
    // null give none.
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    bool ok = false;
    const double number = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Wrapping the marks in a JSON value sends them through the same parsing as the other figures.
std::optional<double> analysisMarks(const RankPredictorModel& row) {
    if (!row.marks) return std::nullopt;
    return analysisDecimal(nlohmann::ordered_json(*row.marks));
}

QString analysisOneDecimal(double value) { return QString::number(value, 'f', 1); }

// A value as the comparison writes it as received: a text itself, anything else its JSON form.
QString analysisAsShown(const nlohmann::ordered_json& value) {
    if (value.is_null()) return QString::fromUtf8(kNoFigure);
    return QString::fromStdString(json::textForm(value));
}

// A value that must come as a text.
QString analysisText(const nlohmann::ordered_json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromUtf8(kNoFigure);
}

// The order of the tests settles the edge cases: 0 of 0 is an empty bar, and a positive figure
// over a zero total is a full one. Otherwise 45 of 60 gives 0.75, and 70 of 60 is held at 1.
double analysisRatio(double a, double b) {
    if (!(a > 0)) return 0;
    if (!(b > 0)) return 1;
    return std::clamp(a / b, 0.0, 1.0);
}

}  // namespace

// Gives the ruler a whole-number end: a greatest mark of 180.5 gives 180, while 72, or no readable
// marks at all, gives 100.
double rankBound(const std::vector<RankPredictorModel>& rows) {
    double greatest = 0;
    for (const RankPredictorModel& row : rows)
        if (const auto marks = analysisMarks(row)) greatest = std::max(greatest, *marks);
    return greatest >= 100 ? std::floor(greatest) : 100;
}

// Finds the row with the greatest marks not above those given, without interpolating. With rows 40
// for rank 900 and 60 for rank 500, 59.9 gives 900, 60 gives 500 and 30 gives kNoFigure. Rows may
// come in any order, and of equal marks the first one wins.
QString rankFor(const std::vector<RankPredictorModel>& rows, double marks) {
    const RankPredictorModel* best = nullptr;
    double bestMarks = 0;
    for (const RankPredictorModel& row : rows) {
        const auto rowMarks = analysisMarks(row);
        if (!rowMarks || *rowMarks > marks) continue;
        // The test for no row yet lets a first match of zero or negative marks through, which
        // would not exceed the initial bestMarks of 0.
        if (!best || *rowMarks > bestMarks) {
            best = &row;
            bestMarks = *rowMarks;
        }
    }
    return best ? QString::number(best->rank) : QString::fromUtf8(kNoFigure);
}

std::vector<DistributionPoint> distributionPoints(const std::vector<MarksDistributionModel>& buckets) {
    std::vector<DistributionPoint> points;
    points.reserve(buckets.size());
    for (const MarksDistributionModel& bucket : buckets) {
        const auto count =
            bucket.count ? analysisDecimal(nlohmann::ordered_json(*bucket.count)) : std::nullopt;
        // A bucket with a missing or unreadable count still yields a point, at 0, so the points
        // match the buckets one for one and in order.
        points.push_back({QString::fromStdString(bucket.toMarks.value_or(std::string())), count.value_or(0)});
    }
    return points;
}

// Expects hours, minutes and seconds: "01:30:45" gives 60 + 30 + 0 = 90, as leftover seconds are
// dropped. Fewer than three parts, or one of the first three not being a whole number, gives none;
// parts after the third are not read.
std::optional<long long> minutesOf(const nlohmann::ordered_json& time) {
    if (!time.is_string()) return std::nullopt;
    const QStringList parts = QString::fromStdString(time.get<std::string>()).split(u':');
    if (parts.size() < 3) return std::nullopt;
    long long values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
    }
    return values[0] * 60 + values[1] + values[2] / 60;
}

// Accepts only texts, so a JSON number gives none here although fraction would read it. The text
// "72" becomes "72.0".
std::optional<QString> fix1(const nlohmann::ordered_json& text) {
    if (!text.is_string()) return std::nullopt;
    const auto number = analysisDecimal(text);
    if (!number) return std::nullopt;
    return analysisOneDecimal(*number);
}

// An unreadable first value gives an empty bar; an unreadable second one under a positive first
// gives a full bar, as analysisRatio treats it as 0.
double fraction(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    return analysisRatio(analysisDecimal(a).value_or(0), analysisDecimal(b).value_or(0));
}

// Fills your column from the overview, then the other two from the server's comparison. With 30
// correct, 10 incorrect and 20 unattempted, accuracy is 30 of the 40 answered, or 75.0%, while the
// Correct row is measured against all 60 questions: "30/60" with a bar of 0.5.
std::vector<CompareRow> compareRows(const CompareModel& compare, const OverviewEntity& overview) {
    const QString none = QString::fromUtf8(kNoFigure);
    const std::array<const CompareDataModel*, 2> others{&compare.topper, &compare.average};
    const long long questions = overview.correct + overview.incorrect + overview.unattempted;
    const long long answered = overview.correct + overview.incorrect;
    const double accuracy = answered > 0 ? static_cast<double>(overview.correct) / answered * 100 : 0;
    // Your bar is based on the rounded figure, so it agrees with the percentage printed in the
    // cell.
    const double accuracyShown = analysisOneDecimal(accuracy).toDouble();
    const long long yourMinutes = overview.totalTimeConsumed / 60;
    // Your time is set against the total time in the topper's data; if that cannot be read, your
    // Time cell shows kNoFigure and its bar is empty.
    const std::optional<long long> topperTotal = minutesOf(compare.topper.totalTime);

    // The row order is fixed, since the loop further down addresses the same rows by index. In
    // each row, index 0 is you, 1 the topper and 2 the average.
    std::vector<CompareRow> rows(5);
    rows[0] = {u"Score"_qs, {}, {}, QColor(0x9C, 0x6A, 0xDE)};
    rows[0].cells[0] = analysisOneDecimal(overview.score) + u" / "_qs + analysisOneDecimal(overview.total);
    rows[0].bars[0] = analysisRatio(overview.score, overview.total);
    rows[1] = {u"Accuracy"_qs, {}, {}, QColor(0x4A, 0x90, 0xE2)};
    rows[1].cells[0] = analysisOneDecimal(accuracy) + u"%"_qs;
    rows[1].bars[0] = analysisRatio(accuracyShown, 100);
    rows[2] = {u"Correct"_qs, {}, {}, QColor(0xF5, 0xA6, 0x23)};
    rows[2].cells[0] = QString::number(overview.correct) + u"/"_qs + QString::number(questions);
    rows[2].bars[0] = analysisRatio(static_cast<double>(overview.correct), static_cast<double>(questions));
    rows[3] = {u"Wrong"_qs, {}, {}, QColor(0xE5, 0x39, 0x35)};
    rows[3].cells[0] = QString::number(overview.incorrect) + u"/"_qs + QString::number(questions);
    rows[3].bars[0] = analysisRatio(static_cast<double>(overview.incorrect), static_cast<double>(questions));
    rows[4] = {u"Time"_qs, {}, {}, QColor(0xF8, 0xD3, 0x4A)};
    rows[4].cells[0] =
        topperTotal ? QString::number(yourMinutes) + u"/"_qs + QString::number(*topperTotal) + u" min"_qs
                    : none;
    rows[4].bars[0] =
        topperTotal ? analysisRatio(static_cast<double>(yourMinutes), static_cast<double>(*topperTotal)) : 0;

    for (std::size_t i = 0; i < others.size(); ++i) {
        const CompareDataModel& column = *others[i];
        const std::size_t cell = i + 1;
        const auto score = fix1(column.score);
        const auto total = fix1(column.totalScore);
        // Both halves must be readable for the cell to show figures.
        rows[0].cells[cell] = score && total ? *score + u"/"_qs + *total : none;
        rows[0].bars[cell] = fraction(column.score, column.totalScore);

        std::optional<double> percent;
        if (column.accuracy.is_string()) {
            const std::string text = column.accuracy.get<std::string>();
            // Reads what stands before the percent sign, or the whole text if there is none:
            // "83.33%" shows as "83.3%" with a bar of 0.8333.
            percent = analysisDecimal(nlohmann::ordered_json(text.substr(0, text.find('%'))));
        }
        rows[1].cells[cell] = percent ? analysisOneDecimal(*percent) + u"%"_qs : none;
        rows[1].bars[cell] = percent ? analysisRatio(*percent, 100) : 0;

        // Only the total decides whether figures appear; a null count beside a valid total shows
        // as kNoFigure before the slash. The Wrong row works the same way.
        rows[2].cells[cell] = column.totalCorrect.is_string() ? analysisAsShown(column.correct) + u"/"_qs +
                                                                    analysisText(column.totalCorrect)
                                                              : none;
        rows[2].bars[cell] = fraction(column.correct, column.totalCorrect);
        rows[3].cells[cell] = column.totalWrong.is_string()
                                  ? analysisAsShown(column.wrong) + u"/"_qs + analysisText(column.totalWrong)
                                  : none;
        rows[3].bars[cell] = fraction(column.wrong, column.totalWrong);

        // Each column is measured against its own total time: "00:45:00" of "01:00:00" shows
        // "45/60 min" with a bar of 0.75. If either time is unreadable, the cell shows kNoFigure
        // and the bar is 0.
        const auto taken = minutesOf(column.timeTaken);
        const auto allowed = minutesOf(column.totalTime);
        rows[4].cells[cell] = taken && allowed
                                  ? QString::number(*taken) + u"/"_qs + QString::number(*allowed) + u" min"_qs
                                  : none;
        rows[4].bars[cell] =
            taken && allowed ? analysisRatio(static_cast<double>(*taken), static_cast<double>(*allowed)) : 0;
    }
    return rows;
}

}  // namespace app::analysis_rules
