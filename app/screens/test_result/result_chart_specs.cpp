/*
 * Turns result counts into chart specs without creating any widget, so the same data can feed the
 * chart module or ResultChart's text lines. Each builder picks the kind, shape and tooltip mode,
 * then makes its points through countPoint. The order of the points matters, because it is the
 * order in which they are drawn and listed.
 */
#include "app/screens/test_result/result_chart_specs.h"

#include "app/models/number_text.h"
#include "app/models/test_paper/overview_entity.h"
#include "app/screens/test_result/result_rules.h"

namespace app::result_chart_specs {
namespace {

// The value gives the slice or column its size, while the text is what is shown: a count of 4
// reads "4.0" with decimal set and "4" without. The text is filled in either way, so ResultChart's
// fallback prints it and not the bare value.
platform::ChartPoint countPoint(const QString& label, std::int64_t count, const QColor& color, bool decimal) {
    const double value = static_cast<double>(count);
    return {label, value, color,
            decimal ? QString::fromStdString(number_text::decimalText(value)) : QString::number(count)};
}

}  // namespace

// The hole size makes a doughnut of the pie. The tooltip mode is not set here, so it stays at the
// spec's default.
platform::ChartSpec questionStats(const OverviewEntity& overview) {
    platform::ChartSpec spec;
    spec.kind = platform::ChartSpec::Kind::pie;
    spec.holeSize = 0.5;
    spec.points = {countPoint(u"Unattempted"_qs, overview.unattempted, result_rules::kUnattemptedCyan, true),
                   countPoint(u"Incorrect"_qs, overview.incorrect, result_rules::kIncorrectBright, true),
                   countPoint(u"Correct"_qs, overview.correct, result_rules::kCorrectBright, true)};
    return spec;
}

// Differs from questionStats in having no hole size set and in whole-number labels.
platform::ChartSpec timeStats(const OverviewEntity& overview) {
    platform::ChartSpec spec;
    spec.kind = platform::ChartSpec::Kind::pie;
    spec.points = {countPoint(u"Unattempted"_qs, overview.unattempted, result_rules::kUnattemptedCyan, false),
                   countPoint(u"Incorrect"_qs, overview.incorrect, result_rules::kIncorrectBright, false),
                   countPoint(u"Correct"_qs, overview.correct, result_rules::kCorrectBright, false)};
    return spec;
}

platform::ChartSpec timeStatsCard(const OverviewEntity& overview) {
    platform::ChartSpec spec;
    spec.kind = platform::ChartSpec::Kind::pie;
    spec.holeSize = 0.7;
    // A sweep from -90 to 90 degrees covers 180 of 360, which gives the half ring.
    spec.startAngle = -90;
    spec.endAngle = 90;
    spec.tooltip = platform::ChartSpec::Tooltip::onHover;
    // Runs from correct to unattempted, the reverse of the two pies above, and uses the plain
    // colour set instead of the bright one.
    spec.points = {countPoint(u"Correct"_qs, overview.correct, result_rules::kCorrect, false),
                   countPoint(u"Incorrect"_qs, overview.incorrect, result_rules::kIncorrect, false),
                   countPoint(u"Unattempted"_qs, overview.unattempted, result_rules::kUnattempted, false)};
    return spec;
}

// Takes bare counts, so a caller needs no OverviewEntity. The points share one colour, equal to
// barColor, and are told apart by their labels.
platform::ChartSpec questionAttemptColumns(std::int64_t correct, std::int64_t incorrect,
                                           std::int64_t unattempted) {
    platform::ChartSpec spec;
    spec.kind = platform::ChartSpec::Kind::bar;
    spec.setName = u"No of Questions"_qs;
    spec.barColor = result_rules::kColumn;
    spec.barWidth = 0.7;
    spec.categoryAxisName = u"Section Name"_qs;
    spec.tooltip = platform::ChartSpec::Tooltip::onClick;
    spec.points = {countPoint(u"Correct"_qs, correct, result_rules::kColumn, true),
                   countPoint(u"Incorrect"_qs, incorrect, result_rules::kColumn, true),
                   countPoint(u"Unattempted"_qs, unattempted, result_rules::kColumn, true)};
    return spec;
}

}  // namespace app::result_chart_specs
