/*
 * Checks the SRT and WebVTT readers by comparing lists of cues. parseWith runs one given reader on
 * a text, first canParse and then parse on the same scanner; loadFixture goes through TSSubtitle,
 * which picks the reader from the content. Both end in cuesOf, which turns the parts into plain
 * values with start, end and text. The SRT tests cover index lines, the end of a text and the
 * order of cues, and the WebVTT tests cover headers, notes and cue settings.
 */
#include "desktop/tessel/subtitles/srt_parse.h"
#include "desktop/tessel/subtitles/ts_subtitle.h"
#include "desktop/tessel/subtitles/vtt_parse.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tessel;

namespace {

// The parts come as shared pointers, which compare by address; a plain value lets whole lists be
// compared with one ==.
struct Cue {
    double start;
    double end;
    QString text;
    bool operator==(const Cue&) const = default;
};

// GoogleTest finds this by the namespace of Cue and uses it in failure messages, which would
// otherwise show raw bytes.
void PrintTo(const Cue& cue, std::ostream* os) {
    *os << cue.start << "-" << cue.end << " \"" << cue.text.toStdString() << "\"";
}

std::vector<Cue> cuesOf(const std::vector<SubtitlePartPtr>& parts) {
    std::vector<Cue> cues;
    // A part without text counts as one with an empty text.
    for (const auto& part : parts)
        cues.push_back({part->start, part->end, part->text() ? part->text()->string() : QString()});
    return cues;
}

template <typename Parser>
std::vector<Cue> parseWith(const QString& text, bool expectAccepted = true) {
    TextScanner scanner(text);
    Parser parser;
    EXPECT_EQ(parser.canParse(scanner), expectAccepted);
    // A text that should be refused ends here; parse is meant to run after canParse has accepted.
    if (!expectAccepted) return {};
    return cuesOf(parser.parse(scanner));
}

std::vector<Cue> loadFixture(const char* name) {
    QFile file(QStringLiteral(SUBTITLE_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    TSSubtitle subtitle;
    subtitle.parse(file.readAll());
    return cuesOf(subtitle.parts);
}

}  // namespace

TEST(SrtParse, ReadsCuesWithCrLfAndIndexForms) {
    // The last text keeps its line feed because the file ends after a single break, while the
    // others end at a blank line.
    EXPECT_EQ(loadFixture("cues.srt"), (std::vector<Cue>{
                                           {1.0, 2.5, QStringLiteral("Hello\nWorld")},
                                           {3.0, 4.0, QStringLiteral("<i>Top</i> line")},
                                           {5.0, 6.0, QStringLiteral("Signed index\n")},
                                       }));
}

TEST(SrtParse, PassesOverLinesUntilTheNextIntegerLine) {
    EXPECT_EQ(loadFixture("trailing.srt"), (std::vector<Cue>{{1.0, 2.0, QStringLiteral("First")}}));
    struct Case {
        const char* index;
        bool read;
    };
    // The whole line must be an integer, so a trailing space or dot spoils it, and so does a
    // number too large to hold. A sign is accepted. With no usable index line in the text no cue
    // comes out.
    const Case cases[] = {{"7", true},   {"+7", true},  {"-3", true},
                          {"7 ", false}, {"7.", false}, {"99999999999999999999", false},
                          {"", false}};
    for (const Case& c : cases) {
        const QString text =
            QString::fromLatin1(c.index) + QStringLiteral("\n00:00:01,000 --> 00:00:02,000\nx\n");
        EXPECT_EQ(parseWith<SrtParse>(text).size(), c.read ? 1u : 0u) << '"' << c.index << '"';
    }
}

TEST(SrtParse, TextEndsAtABlankLineOrALoneBreakCharacter) {
    struct Case {
        const char16_t* tail;
        const char16_t* text;
    };
    // CR LF counts as one break, so "a" and "b" are joined by a single line feed. A CR alone or
    // the separator U+2028 ends the text at once, and the b after it is lost.
    const Case cases[] = {
        {u"a\n", u"a\n"},  // file ends after one line break: the LF stays
        {u"a\n\n", u"a"},  // two breaks: a blank line
        {u"a\r\nb\r\n\r\n", u"a\nb"},
        {u"a\rb\n", u"a"},  // a lone CR ends the text
        {u"a\u2028b", u"a"},
        {u"a", u"a"},
    };
    for (const Case& c : cases) {
        const QString text =
            QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n") + QString::fromUtf16(c.tail);
        const auto cues = parseWith<SrtParse>(text);
        ASSERT_EQ(cues.size(), 1u) << QString::fromUtf16(c.tail).toStdString();
        EXPECT_EQ(cues[0].text, QString::fromUtf16(c.text)) << QString::fromUtf16(c.tail).toStdString();
    }
}

TEST(SrtParse, AcceptsOnlyTextsWithASpacedArrowAndOrdersByStart) {
    // The arrow needs a space on both sides; without them the text is not taken for SRT at all.
    TextScanner scanner(QStringLiteral("1\n00:00:01,000-->00:00:02,000\nx"));
    SrtParse parser;
    EXPECT_FALSE(parser.canParse(scanner));
    // File order 5, 1, 2 becomes 1, 2, 5. Ends play no part, so the cue from 1 to 9 stays first
    // although it overlaps both others.
    EXPECT_EQ(parseWith<SrtParse>(QStringLiteral("2\n00:00:05,000 --> 00:00:06,000\nlate\n\n"
                                                 "1\n00:00:01,000 --> 00:00:09,000\nearly\n\n"
                                                 "3\n00:00:02,000 --> 00:00:03,000\noverlap\n")),
              (std::vector<Cue>{{1, 9, QStringLiteral("early")},
                                {2, 3, QStringLiteral("overlap\n")},
                                {5, 6, QStringLiteral("late")}}));
}

TEST(VTTParse, PassesOverHeadersNotesAndIdentifiers) {
    // Nothing after the arrow gives an end of 0, the value parseDuration returns for text without
    // a number. The cue is kept even though it ends before it starts.
    EXPECT_EQ(loadFixture("cues.vtt"), (std::vector<Cue>{
                                           {1.0, 4.0, QStringLiteral("Short timing")},
                                           {5.0, 7.5, QStringLiteral("With cue settings")},
                                           {11.0, 0.0, QStringLiteral("Nothing after the arrow\n")},
                                       }));
}

TEST(VTTParse, WebVttBeforeSrtAndHeaderRules) {
    // Holds " --> " as well, but the WebVTT reader comes first.
    TSSubtitle subtitle;
    // The three bytes in front are a UTF-8 byte order mark and must not hide the header. The "1"
    // is a cue identifier here, and the brace block is taken out of the text.
    subtitle.parse(QByteArrayLiteral("\xEF\xBB\xBFWEBVTT\n\n1\n00:00:01.000 --> 00:00:02.000\n{\\an8}x\n"));
    ASSERT_EQ(subtitle.parts.size(), 1u);
    EXPECT_EQ(subtitle.parts[0]->text()->string(), QStringLiteral("x\n"));
    EXPECT_EQ(subtitle.parts[0]->textPosition(), std::nullopt) << "the model's position applies";

    parseWith<VTTParse>(QStringLiteral("Not a header\n00:01.000 --> 00:02.000\nx"), false);
    // The header matches without case and needs no blank line after it. A valid header followed by
    // a note alone is accepted but yields no cues.
    EXPECT_EQ(parseWith<VTTParse>(QStringLiteral("webvtt\n00:01.000 --> 00:02.000\nx")).size(), 1u);
    EXPECT_TRUE(parseWith<VTTParse>(QStringLiteral("WEBVTT\n\nNOTE only a note\n")).empty());
}

// Splitting all of "00:04.000 align:start position:10%" at its colons would give four pieces and a
// wrong time, so the end has to be cut at the first space or tab before it is read.
TEST(VTTParse, CueSettingsAfterTheEndTimeAreNotPartOfIt) {
    // Settings hold colons of their own; with hours or without, the end stays the time.
    EXPECT_EQ(
        parseWith<VTTParse>(QStringLiteral("WEBVTT\n\n00:01.000 --> 00:04.000 align:start position:10%\nx\n\n"
                                           "00:00:05.000 --> 00:00:06.500\tline:0 size:50%\ny\n")),
        (std::vector<Cue>{{1.0, 4.0, QStringLiteral("x")}, {5.0, 6.5, QStringLiteral("y\n")}}));
}
