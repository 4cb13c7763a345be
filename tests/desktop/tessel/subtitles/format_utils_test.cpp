/*
 * Checks the small text helpers of the subtitle code against fixed inputs: time stamps read into
 * seconds, a merge sort, shortened numbers, four-byte codes, clock text and the stored texts of
 * alignments, colours and dates. The tests share no data. The larger tables run in a loop that
 * puts the input into the failure message, so one wrong row does not hide the next. The number
 * test changes the process-wide default locale and has to put it back for whatever runs after it.
 */
#include "desktop/tessel/subtitles/format_utils.h"

#include "desktop/tessel/subtitles/box.h"
#include "desktop/tessel/subtitles/either.h"
#include "desktop/tessel/subtitles/subtitle_part.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tessel;

TEST(ParseDuration, ReadsEveryTimeStampForm) {
    struct Case {
        const char* text;
        double seconds;
    };
    // Pieces between colons count from the right: "1:02:03" is 3600 + 120 + 3 = 3723, and
    // "01:02.5" is 60 + 2.5. Text after the time is ignored even when it holds colons and digits,
    // and input without a number gives 0, not an error.
    const Case cases[] = {
        {"00:01:02,500", 62.5},   // SRT
        {"00:01:02.500", 62.5},   // WebVTT: the seconds carry the fraction
        {"01:02.5", 62.5},        // two pieces, no hours
        {"00:01.000", 1.0},       // short WebVTT
        {"0:00:01.25", 1.25},     // ASS hundredths
        {"1:02:03", 3723},        // hours
        {" 00:00:01,000 ", 1.0},  // the spaces around an arrow
        {" 00:00:04,000 X1:40 X2:600 Y1:20 Y2:50", 4.0},
        {" 00:00:07.500 align:start position:10%", 7.5},
        {"no numbers", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(parseDuration(QString::fromLatin1(c.text)), c.seconds) << c.text;
}

TEST(MergeSortBottomUp, OrdersByStartAndPutsTheLaterOfEqualStartsFirst) {
    // Strictly less, so two equal starts compare false both ways and their order is decided by the
    // merge alone.
    const auto byStart = [](const SubtitlePartPtr& a, const SubtitlePartPtr& b) {
        return a->start < b->start;
    };
    std::vector<SubtitlePartPtr> parts{std::make_shared<SubtitlePart>(5, 6, QStringLiteral("c")),
                                       std::make_shared<SubtitlePart>(1, 2, QStringLiteral("a")),
                                       std::make_shared<SubtitlePart>(3, 4, QStringLiteral("b"))};
    const auto sorted = mergeSortBottomUp(parts, byStart);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->start, 1);
    EXPECT_EQ(sorted[1]->start, 3);
    EXPECT_EQ(sorted[2]->start, 5);
    EXPECT_EQ(parts[0]->start, 5) << "the input list is not changed";

    // Same start but different ends. A stable sort would keep first before second; here the later
    // one must come out in front.
    const auto first = std::make_shared<SubtitlePart>(1, 2, QStringLiteral("first"));
    const auto second = std::make_shared<SubtitlePart>(1, 3, QStringLiteral("second"));
    const auto equal = mergeSortBottomUp(std::vector<SubtitlePartPtr>{first, second}, byStart);
    EXPECT_EQ(equal[0], second);
    EXPECT_EQ(equal[1], first);

    // Odd lengths and runs cut at the end of the list, against a reference sort of the values.
    std::vector<int> values;
    // 17 and 23 share no factor, so the first 23 values are 0 to 22 once each and the other 14 are
    // repeats. Equal ints cannot be told apart, so the reversed order of equals does not disturb
    // the comparison with std::sort.
    for (int i = 0; i < 37; ++i) values.push_back((i * 17) % 23);
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(mergeSortBottomUp(values, std::less<int>()), expected);
    EXPECT_TRUE(mergeSortBottomUp(std::vector<int>{}, std::less<int>()).empty());
}

TEST(KmFormatted, ShortensAndUsesTheUsersDecimalSeparator) {
    // A default-constructed QLocale copies the current default, so it has to be taken before the
    // first setDefault.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        double value;
        const char* text;
    };
    // The edges of the ranges: 999999 / 1000 rounds to 1000.0K, 999999.5 lies past the K range but
    // below a million and is written whole, and a negative value is not shortened.
    const Case cases[] = {{9999, "9999"},    {10000, "10.0K"},  {999999, "1000.0K"}, {999999.5, "1000000"},
                          {1000000, "1.0M"}, {2500000, "2.5M"}, {-20000, "-20000"}};
    for (const Case& c : cases) EXPECT_EQ(kmFormatted(c.value), QString::fromLatin1(c.text)) << c.value;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(kmFormatted(1500000), QStringLiteral("1,5M"));
    EXPECT_EQ(kmFormatted(1500), QStringLiteral("1500")) << "no group separator";
    QLocale::setDefault(old);
}

TEST(FourCharString, StopsAtAZeroByte) {
    // The first character sits in the highest byte.
    EXPECT_EQ(fourCharString('d' << 24 | 'v' << 16 | 'h' << 8 | 'e'), QStringLiteral("dvhe"));
    EXPECT_EQ(fourCharString('a' << 24 | 'v' << 16 | 'c' << 8 | '1'), QStringLiteral("avc1"));
    EXPECT_EQ(fourCharString(0), QString());
    EXPECT_EQ(fourCharString(quint32('a') << 24), QStringLiteral("a"));
}

TEST(SystemClockTime, PadsHoursMinutesAndSeconds) {
    EXPECT_EQ(systemClockTime(false, QTime(7, 5, 9)), QStringLiteral("07:05"));
    EXPECT_EQ(systemClockTime(true, QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    // No time is passed, so just the length can be checked: hours, colon and minutes take five
    // characters at whatever time the test runs.
    EXPECT_EQ(systemClockTime(false).size(), 5);
}

TEST(TextForms, RoundTripAndRejectOtherTexts) {
    EXPECT_EQ(horizontalAlignmentRawValue(Qt::AlignLeading), QStringLiteral("Leading"));
    // A flag without a stored text gives an empty string, while an unknown text gives nullopt in
    // the other direction.
    EXPECT_EQ(horizontalAlignmentRawValue(Qt::AlignJustify), QString());
    EXPECT_EQ(horizontalAlignmentFromRawValue(QStringLiteral("Trailing")), Qt::Alignment(Qt::AlignTrailing));
    EXPECT_EQ(horizontalAlignmentFromRawValue(QStringLiteral("trailing")), std::nullopt);
    EXPECT_EQ(verticalAlignmentRawValue(Qt::AlignBottom), QStringLiteral("Bottom"));
    EXPECT_EQ(verticalAlignmentFromRawValue(QStringLiteral("Center")), Qt::Alignment(Qt::AlignVCenter));
    EXPECT_EQ(verticalAlignmentFromRawValue(QString()), std::nullopt);

    // Four different channel values, so swapped channels or a lost alpha would show.
    const QColor colour(10, 20, 30, 40);
    EXPECT_EQ(colorFromRawValue(colorRawValue(colour)), colour);
    EXPECT_EQ(colorFromRawValue(QStringLiteral("not base64 !")), QColor(Qt::black));
    EXPECT_EQ(colorFromRawValue(QStringLiteral("red")), QColor(Qt::black))
        << "only the stored notation is read";

    // The stored number counts seconds from the start of 2001 in UTC: one minute, 30 seconds and
    // 500 ms make 90.5. The fixed zone keeps the result the same on every machine.
    const QDateTime date(QDate(2001, 1, 1), QTime(0, 1, 30, 500), QTimeZone::utc());
    EXPECT_EQ(dateRawValue(date), QStringLiteral("90.5"));
    EXPECT_EQ(dateFromRawValue(QStringLiteral("90.5")), date);
    EXPECT_EQ(dateFromRawValue(QStringLiteral("soon")), std::nullopt);
}

TEST(EitherAndBox, HoldOneValue) {
    const Either<int, QString> left(3);
    const Either<int, QString> right(QStringLiteral("x"));
    EXPECT_TRUE(left.isLeft());
    EXPECT_EQ(*left.left(), 3);
    EXPECT_EQ(left.right(), nullptr);
    EXPECT_TRUE(right.isRight());
    const auto box = makeBox(QStringLiteral("shared"));
    const auto other = box;
    // Copying the box shares the value inside it, hence the comparison of addresses and not of
    // contents.
    EXPECT_EQ(&other->value, &box->value);
}
