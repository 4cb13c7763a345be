/*
 * Table-driven checks of version handling and letter labels, followed by the platform queries,
 * whose results pass through await. A version can be packed into one integer or compared field by
 * field, and the two disagree on ordering and on build suffixes.
 */
#include <gtest/gtest.h>

#include "app/storage/utility.h"
#include "tests/support/test_helpers.h"

using testing_support::await;

using app::Utility;

TEST(Utility, VersionCodeJoinsTheDottedFields) {
    struct Case {
        const char* version;
        std::int64_t code;
    };
    // The fields' digits are joined, not weighted: "1.10.0" gives 1100 but "2.0.0" would give 200,
    // so codes cannot rank versions. Suffixes, non-numbers and overflow give 0.
    const Case cases[] = {{"1.2.3", 123},    {"2.3.1", 231}, {"1.10.0", 1100}, {"10.0.12", 10012},
                          {"", 0},           {"   ", 0},     {"abc", 0},       {"1.0.0+5", 0},
                          {"1.0.0-beta", 0}, {"7", 7},       {" 1.2 ", 12},    {"99999999999999999999.1", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Utility::versionCodeAsInt(QString::fromUtf8(c.version)), c.code) << c.version;
    EXPECT_EQ(Utility::versionCodeAsInt(QString()), 0);
}

TEST(Utility, VersionsCompareFieldByField) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Missing fields count as zero, and a "+5" suffix does not affect the result.
    const Case cases[] = {{"1.10.0", "2.0.0", -1}, {"2.0.0", "1.10.0", 1},  {"1.10.0", "1.9.9", 1},
                          {"1.2", "1.2.0", 0},     {"1.0.0+5", "1.0.0", 0}, {"1.0.0+5", "1.0.1", -1},
                          {"", "0.0.1", -1},       {"3.1.4", "3.1.4", 0},   {"10.0.12", "9.99.99", 1}};
    for (const Case& c : cases) {
        const int result = Utility::compareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Reduces the result to -1, 0 or 1, so only its sign matters.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(Utility, IndexToLettersIsBijectiveBase26) {
    struct Case {
        std::int64_t position;
        const char* letters;
    };
    // There is no zero digit: 52 is 1*26+26, "AZ", and 53 is 2*26+1, "BA".
    const Case cases[] = {{1, "A"},   {2, "B"},   {26, "Z"},   {27, "AA"},
                          {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
    for (const Case& c : cases)
        EXPECT_EQ(Utility::indexToLetters(c.position), QString::fromUtf8(c.letters)) << c.position;
    for (std::int64_t bad : {0, -1}) {
        try {
            Utility::indexToLetters(bad);
            // Reached only when nothing was thrown for a position below 1.
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("index"), std::string::npos);
        }
    }
}

TEST(Utility, PlatformAnswers) {
    EXPECT_EQ(await(Utility::getDeviceId()), QString(u""_qs));
    EXPECT_TRUE(await(Utility::canRenderPdf()));
    EXPECT_FALSE(await(Utility::isIpad()));
}
