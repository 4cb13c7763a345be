/*
 * Turns the configuration and the lists a series has into an ordered row of tabs. Tabs are
 * gathered in a fixed order, sorted by configured position, and completed with a tests tab for an
 * unbought series that has no tests.
 */
#include "app/screens/test_series/test_title_tabs.h"

#include <algorithm>

#include "app/models/number_text.h"

namespace app {
namespace {

int tabPositionOf(const ConfigText& value, int fallback) {
    if (!value) return fallback;
    const auto position = number_text::readWhole(*value);
    // Checked before the cast, so that a number too large for int takes the fallback instead of
    // being cut: "7" gives 7, "3000000000" and "abc" give the fallback.
    if (!position || *position < INT32_MIN || *position > INT32_MAX) return fallback;
    return static_cast<int>(*position);
}

QString tabLabelOf(const ConfigText& value, const char* fallback) {
    return value ? QString::fromStdString(*value) : QString::fromLatin1(fallback);
}

}  // namespace

std::vector<TestTitleTab> TestTitleTabs::populateTabs(bool hasTests, bool hasPdf, bool hasSubjective,
                                                      const TestRemoteConfig& config,
                                                      const TestSeriesData& series) {
    using Kind = TestTitleTab::Kind;
    std::vector<TestTitleTab> tabs;
    // Made even without tests, because the insertion after the sort may need it.
    const TestTitleTab testsTab{Kind::tests, tabPositionOf(config.TEST_TITLE_POSITION, 0),
                                tabLabelOf(config.TEST_TITLE_TITLE, "Test Title")};
    if (hasTests) tabs.push_back(testsTab);
    if (hasPdf)
        tabs.push_back({Kind::pdf, tabPositionOf(config.TEST_PDF_POSITION, 1),
                        tabLabelOf(config.TEST_PDF_TITLE, "Test Pdf")});
    if (hasSubjective)
        tabs.push_back({Kind::subjective, tabPositionOf(config.TEST_SUBJECTIVE_POSITION, 2),
                        tabLabelOf(config.TEST_SUBJECTIVE_TITLE, "Test Subjective")});
    if (config.TELEGRAM_IN_TEST_TITLE && *config.TELEGRAM_IN_TEST_TITLE == "1")
        tabs.push_back({Kind::telegram, tabPositionOf(config.TEST_TELEGRAM_POSITION, 3),
                        tabLabelOf(config.TEST_TELEGRAM_TITLE, "Telegram")});
    // Stable, so equal positions keep the order of the pushes above: tests and PDF both at 0 stay
    // tests, then PDF.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const TestTitleTab& a, const TestTitleTab& b) { return a.position < b.position; });
    const bool notBought = TestSeriesData::text(series.isPaid) == "0";
    // Inserted after the sort to be first whatever its position: tests at 5 still come before a
    // PDF tab at 1. The hasTests check prevents a second tests tab.
    if (notBought && !hasTests) tabs.insert(tabs.begin(), testsTab);
    return tabs;
}

}  // namespace app
