#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_result/test_result_model.h"

namespace app {
struct OverviewEntity;
}

// The figures of the one-page analysis cards, apart from their widgets.
namespace app::analysis_rules {

// Shown where a figure cannot be made.
inline constexpr const char* kNoFigure = "–";

// The ruler's upper bound: the greatest marks of the table cut to a whole number when that is
// 100 or more, else 100.
double rankBound(const std::vector<RankPredictorModel>& rows);
// The rank for `marks`: that of the row with the greatest marks not above them, whatever the
// order of the rows; "–" when no row lies at or below them.
QString rankFor(const std::vector<RankPredictorModel>& rows, double marks);

// One point of the mark distribution: the band's upper marks and the students in it (a count
// that is absent or not a number counts as 0).
struct DistributionPoint {
    QString label;
    double value = 0;
    bool operator==(const DistributionPoint&) const = default;
};
std::vector<DistributionPoint> distributionPoints(const std::vector<MarksDistributionModel>& buckets);

// "H:M:S" as whole minutes (1:30:45 gives 90); none for fewer than three parts or a part that is
// not a whole number.
std::optional<long long> minutesOf(const nlohmann::ordered_json& time);
// A decimal text with exactly one decimal; none for anything else.
std::optional<QString> fix1(const nlohmann::ordered_json& text);
// a ÷ b of two values read as decimals (unreadable: 0): 0 unless a is above 0, clamped to 0..1.
double fraction(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

// A row of the comparison: its label, the "You", "Topper" and "Average" cells and their bars.
struct CompareRow {
    QString label;
    std::array<QString, 3> cells;
    std::array<double, 3> bars{};
    QColor tint;
};
std::vector<CompareRow> compareRows(const CompareModel& compare, const OverviewEntity& overview);

}  // namespace app::analysis_rules
