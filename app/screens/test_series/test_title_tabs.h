#pragma once

#include <QString>
#include <vector>

#include "app/config/test_remote_config.h"
#include "app/models/test_series_data.h"

namespace app {

// One tab of a series' tests before its page is made.
struct TestTitleTab {
    enum class Kind { tests, pdf, subjective, telegram };
    Kind kind = Kind::tests;
    int position = 0;
    QString label;
    bool operator==(const TestTitleTab&) const = default;
};

// The tabs of a series' tests, in order: a tab per list that is not empty (objective tests, PDF
// tests, subjective tests) and the messenger groups when the configuration asks for them, each at
// its configured position (ties keep that order) under its configured label (an empty label stays
// empty; an absent one takes the default). A series that is not bought always shows the tests tab,
// first, so that its purchase header is there.
class TestTitleTabs {
public:
    TestTitleTabs() = delete;

    static std::vector<TestTitleTab> populateTabs(bool hasTests, bool hasPdf, bool hasSubjective,
                                                  const TestRemoteConfig& config,
                                                  const TestSeriesData& series);
    // The series title scrolls in the header when it is longer than this.
    static constexpr int kLongTitle = 55;
};

}  // namespace app
