/*
 * Checks the text scanner through its read position: a read that matches moves it forward, and a
 * read that fails returns false or nullopt. By default, blanks and line breaks are skipped before
 * a read, so tests about exact breaks first call setCharactersToBeSkipped(nullptr). The number
 * tests run small tables of texts through the scanner, and also cover parseNumberText, which
 * judges a whole string and has no position.
 */
#include "desktop/tessel/subtitles/text_scanner.h"

#include <gtest/gtest.h>

using tessel::TextScanner;

TEST(TextScanner, LiteralsMatchWithoutCaseAndFailedReadsConsumeNothing) {
    TextScanner scanner(QStringLiteral("  [script info]\nTitle"));
    EXPECT_FALSE(scanner.scanString(u"[Events]"));
    // The text starts with two blanks, so 0 here means that a failed match also gives back the
    // characters it skipped.
    EXPECT_EQ(scanner.location(), 0);
    EXPECT_TRUE(scanner.scanString(u"[Script Info]"));
    // The line break before "Title" is skipped first; without that the read would stop at once and
    // yield nullopt.
    EXPECT_EQ(scanner.scanUpToCharacters(&TextScanner::isNewline), QStringLiteral("Title"));
    EXPECT_TRUE(scanner.isAtEnd());
    EXPECT_EQ(scanner.scanUpToCharacters(&TextScanner::isNewline), std::nullopt);
}

TEST(TextScanner, TheRestOfALineStopsAtEveryKindOfBreakAndYieldsNothingAtOne) {
    TextScanner scanner(QStringLiteral("a b\r\nc\u2028d\u0085e"));
    scanner.setCharactersToBeSkipped(nullptr);
    for (QStringView expected : {u"a b", u"c", u"d", u"e"}) {
        EXPECT_EQ(scanner.scanRestOfLine(), expected);
        EXPECT_EQ(scanner.scanRestOfLineView(), std::nullopt) << "nothing is read at a break";
        // Takes the whole run of breaks, so "\r\n" is passed in one call and the next round starts
        // at "c".
        scanner.scanCharacters(&TextScanner::isNewline);
    }
    EXPECT_TRUE(scanner.isAtEnd());
}

TEST(TextScanner, UpToReadsAcrossLinesOrToTheEndAndYieldsNothingWhenNothingWasRead) {
    TextScanner scanner(QStringLiteral("a\nb-->c"));
    scanner.setCharactersToBeSkipped(nullptr);
    EXPECT_EQ(scanner.scanUpToString(u"-->"), QStringLiteral("a\nb"));
    EXPECT_EQ(scanner.scanUpToString(u"-->"), std::nullopt);
    // The up-to reads leave the delimiter unread, so it must be consumed before the text after it
    // can be reached.
    EXPECT_TRUE(scanner.scanString(u"-->"));
    EXPECT_EQ(scanner.scanUpToString(u"{"), QStringLiteral("c"));
    EXPECT_TRUE(scanner.isAtEnd());
}

TEST(TextScanner, EndCountsOnlySignificantCharacters) {
    TextScanner skipping(QStringLiteral(" \n\t "));
    EXPECT_TRUE(skipping.isAtEnd());
    TextScanner plain(QStringLiteral(" \n\t "));
    plain.setCharactersToBeSkipped(nullptr);
    EXPECT_FALSE(plain.isAtEnd());
}

TEST(TextScanner, Numbers) {
    struct Case {
        const char16_t* text;
        std::optional<double> value;
        qsizetype location;
    };
    // The location counts skipped blanks and leaves out what is not part of the number: " 02.500"
    // ends at 7, "-1.5e2x" stops at 6 before the x, and "1e" gives 1 with the e unread.
    const Case cases[] = {
        {u"12", 12, 2},           {u"-1.5e2x", -150, 6},   {u"+.5", 0.5, 3},     {u"1e", 1, 1},
        {u"x1", std::nullopt, 0}, {u"-", std::nullopt, 0}, {u" 02.500", 2.5, 7},
    };
    for (const Case& c : cases) {
        TextScanner scanner(QString::fromUtf16(c.text));
        EXPECT_EQ(scanner.scanDouble(), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(scanner.location(), c.location) << QString::fromUtf16(c.text).toStdString();
    }
    TextScanner ints(QStringLiteral("-42 1.5 99999999999999999999"));
    EXPECT_EQ(ints.scanInt64(), -42);
    EXPECT_EQ(ints.scanInt64(), 1);
    EXPECT_TRUE(ints.scanString(u"."));
    EXPECT_EQ(ints.scanInt64(), 5);
    // Twenty nines do not fit in 64 bits, so the value is clamped to the maximum instead of
    // wrapping or failing.
    EXPECT_EQ(ints.scanInt64(), std::numeric_limits<qint64>::max());
}

TEST(TextScanner, NumbersIgnoreTheUsersLocale) {
    // Copied into a QByteArray because the next setlocale call may overwrite the string returned
    // here.
    const QByteArray old = setlocale(LC_NUMERIC, nullptr);
    setlocale(LC_NUMERIC, "de_DE.UTF-8");
    TextScanner scanner(QStringLiteral("1.5"));
    EXPECT_EQ(scanner.scanDouble(), 1.5);
    EXPECT_EQ(tessel::parseNumberText(u"2.25"), 2.25);
    setlocale(LC_NUMERIC, old.constData());
}

TEST(TextScanner, HexIntegers) {
    struct Case {
        const char16_t* text;
        std::optional<quint32> value;
    };
    // The 0x prefix is optional and reading stops at the first non-hex character, as in "FF&". The
    // last text needs 48 bits and is clamped to 0xffffffff.
    const Case cases[] = {
        {u"00FFFFFF", 0x00FFFFFF},      {u"0xff", 0xff}, {u"FF&", 0xff}, {u"g1", std::nullopt},
        {u"123456789ABC", 0xffffffffu},
    };
    for (const Case& c : cases) {
        TextScanner scanner(QString::fromUtf16(c.text));
        EXPECT_EQ(scanner.scanHexInt(), c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(TextScanner, WholeNumberTexts) {
    EXPECT_EQ(tessel::parseNumberText(u"20"), 20);
    EXPECT_EQ(tessel::parseNumberText(u"-2.5"), -2.5);
    EXPECT_EQ(tessel::parseNumberText(u""), std::nullopt);
    EXPECT_EQ(tessel::parseNumberText(u" 20"), std::nullopt);
    EXPECT_EQ(tessel::parseNumberText(u"20 "), std::nullopt);
    EXPECT_EQ(tessel::parseNumberText(u"20px"), std::nullopt);
}
