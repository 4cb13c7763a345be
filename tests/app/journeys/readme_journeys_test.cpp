#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace journeys {
namespace {

// One bullet of the README's "What to try": its first line, for a failure's message, and the
// journey test named in backticks at its end ("" when it names none).
struct WhatToTryLine {
    std::string start;
    std::string journey;
};

// The bullets of the "What to try" section, each with its wrapped lines joined.
std::vector<WhatToTryLine> whatToTryLines(std::istream& readme) {
    static const std::regex named(R"(`([A-Za-z0-9_]+Journey\.[A-Za-z0-9_]+)`\s*$)");
    std::vector<WhatToTryLine> lines;
    std::string text, line;
    bool inSection = false;
    const auto finish = [&] {
        if (text.empty()) return;
        std::smatch match;
        lines.push_back(
            {text.substr(0, text.find('\n')), std::regex_search(text, match, named) ? match[1].str() : ""});
        text.clear();
    };
    while (std::getline(readme, line)) {
        if (line.rfind("## ", 0) == 0) {
            finish();
            inSection = line == "## What to try";
            continue;
        }
        if (!inSection) continue;
        if (line.rfind("- ", 0) == 0) {
            finish();
            text = line;
        } else if (!text.empty() && line.rfind("  ", 0) == 0) {
            text += "\n" + line;
        } else {
            finish();
        }
    }
    finish();
    return lines;
}

// A bullet may wrap over indented lines and name its journey on the last; an area's heading or a
// blank line ends it, and bullets of other sections do not count.
TEST(ReadmeJourneys, WhatToTryLinesAreTheSectionsBulletsWithTheirJourneys) {
    std::istringstream readme(
        "# Title\n- not this one `AJourney.Outside`\n## What to try\nIntro `BJourney.NotABullet`\n"
        "### Area\n- first, wrapped\n  over two lines `CJourney.Wrapped`\n- names none\n"
        "### Next area\n- `DJourney.Early` then more text\n\n  not part of it `EJourney.After`\n"
        "## What it does not do\n- `FJourney.Later`\n");
    const std::vector<WhatToTryLine> lines = whatToTryLines(readme);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].start, "- first, wrapped");
    EXPECT_EQ(lines[0].journey, "CJourney.Wrapped");
    EXPECT_EQ(lines[1].journey, "");
    EXPECT_EQ(lines[2].journey, "") << "the name belongs at the line's end";
}

// The README and the journeys cannot drift apart: every "What to try" line ends with the name of
// the journey test that walks it, and every journey test (a case of a suite whose name ends in
// "Journey") is named by exactly one line.
TEST(ReadmeJourneys, EveryWhatToTryLineNamesItsJourneyAndEveryJourneyHasItsLine) {
    std::ifstream readme(VELMORA_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "no README.md";
    const std::vector<WhatToTryLine> lines = whatToTryLines(readme);
    ASSERT_FALSE(lines.empty()) << "the README has no \"What to try\" lines";

    std::set<std::string> journeys;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(i);
        const std::string name = suite.name();
        if (name.size() < 7 || name.compare(name.size() - 7, 7, "Journey") != 0) continue;
        for (int j = 0; j < suite.total_test_count(); ++j)
            journeys.insert(name + "." + suite.GetTestInfo(j)->name());
    }
    ASSERT_FALSE(journeys.empty());

    std::map<std::string, int> named;
    for (const WhatToTryLine& line : lines) {
        if (line.journey.empty()) {
            ADD_FAILURE() << "this README line names no journey test at its end: " << line.start;
            continue;
        }
        EXPECT_TRUE(journeys.count(line.journey))
            << "no journey test " << line.journey << " for: " << line.start;
        EXPECT_EQ(++named[line.journey], 1) << line.journey << " is named by two README lines";
    }
    for (const std::string& journey : journeys)
        EXPECT_TRUE(named.count(journey)) << "no README \"What to try\" line names " << journey;
}

}  // namespace
}  // namespace journeys
