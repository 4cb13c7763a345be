/*
 * Follows ASS subtitles from header to styled cue. The order of calls matters: canParse reads the
 * header and leaves the styles and event keys in the parser, and parse or parsePart then turns
 * event lines into cues with them. Some tests drive AssParse step by step, others hand raw bytes
 * to TSSubtitle and look at the finished parts. Style conversion and override blocks are also
 * tested by themselves, since cue attributes start from the style and are then changed by the
 * blocks in the text.
 */
#include "desktop/tessel/subtitles/ass_parse.h"
#include "desktop/tessel/subtitles/override_tag_styling.h"
#include "desktop/tessel/subtitles/ts_subtitle.h"

#include <QFile>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace tessel;

namespace {

// SUBTITLE_FIXTURES has to be a string literal, as it is joined with the slash at compile time.
// EXPECT is used because ASSERT returns without a value and does not compile in a function that
// returns one. If the file is missing the text is empty and the caller goes on with it.
QString fixtureText(const char* name) {
    QFile file(QStringLiteral(SUBTITLE_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

const QString kFamily = QStringLiteral("DejaVu Sans");

}  // namespace

TEST(AssParse, ReadsScriptInfoStylesAndDialogueLines) {
    TextScanner scanner(fixtureText("styled.ass"));
    AssParse parser;
    ASSERT_TRUE(parser.canParse(scanner));
    EXPECT_EQ(parser.playResX(), 1920);
    EXPECT_EQ(parser.playResY(), 1080);
    ASSERT_EQ(parser.styleMap().size(), 2);

    const ASSStyle& def = parser.styleMap()[QStringLiteral("Default")];
    // Written out in full so that the equality also catches an attribute that should have stayed
    // unset, such as the weight. It is used again below for a cue in this style.
    TextAttributes expected;
    expected.font = TextFont{kFamily, 20, 0};
    expected.foregroundColor = QColor(Qt::white);
    expected.strokeWidth = -2;
    expected.strokeColor = QColor(Qt::black);
    expected.shadow = TextShadow{QPointF(2, 2), 2, QColor(Qt::black)};
    EXPECT_EQ(def.attrs, expected) << "Bold 0 adds no weight";
    TextPosition position;
    position.leftMargin = position.rightMargin = position.verticalMargin = 10;
    EXPECT_EQ(def.textPosition, position);

    const ASSStyle& loud = parser.styleMap()[QStringLiteral("Loud")];
    EXPECT_EQ(loud.attrs.fontWeight, 700) << "ASS writes true as -1";
    EXPECT_EQ(loud.attrs.italic, true);
    EXPECT_EQ(loud.attrs.shadow, std::nullopt) << "Shadow 0";
    EXPECT_EQ(loud.textPosition.verticalAlign, TextPosition::VerticalAlign::top);

    // The same scanner goes on from canParse to parse, so the header is not read twice.
    const auto parts = parser.parse(scanner);
    ASSERT_EQ(parts.size(), 5u);
    // A Comment line is read with its second key skipped: no start, so times 0 and 0; it sorts first.
    EXPECT_EQ(parts[0]->start, 0);
    EXPECT_EQ(parts[0]->end, 0);

    EXPECT_EQ(parts[1]->start, 1.0);
    EXPECT_EQ(parts[1]->end, 3.5);
    EXPECT_EQ(parts[1]->text()->string(), QStringLiteral("Hello\nWorld"));
    // A cue without override blocks carries the attributes of its style unchanged.
    EXPECT_EQ(parts[1]->text()->runs()[0].attributes, expected);
    EXPECT_EQ(parts[1]->textPosition(), position);

    // MarginV 25 replaces the style's; the blocks style the rest of the line.
    EXPECT_EQ(parts[2]->textPosition()->verticalMargin, 25);
    const auto& runs = parts[2]->text()->runs();
    // Each change of attributes starts a new run, so two blocks inside one line make three runs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, QStringLiteral("Bold"));
    EXPECT_EQ(runs[0].attributes.fontWeight, 700);
    // Switching bold off inside a line sets 400 explicitly, unlike Bold 0 in a style, which leaves
    // the weight unset.
    EXPECT_EQ(runs[1].attributes.fontWeight, 400);
    EXPECT_EQ(runs[2].attributes.foregroundColor, QColor(Qt::red));
    EXPECT_EQ(runs[2].attributes.strokeWidth, -2) << "the style's outline stays";

    // This cue starts with \an7, the top left key of a numeric keypad, hence top and leading. Its
    // size of 40 comes from \fs40 in the same block.
    const auto& corner = parts[3];
    EXPECT_EQ(corner->textPosition()->verticalAlign, TextPosition::VerticalAlign::top);
    EXPECT_EQ(corner->textPosition()->horizontalAlign, TextPosition::HorizontalAlign::leading);
    EXPECT_EQ(corner->textPosition()->verticalMargin, 40);
    EXPECT_EQ(corner->text()->runs()[0].attributes.font->pixelSize, 40);

    // An unknown style: no base attributes and the default position, whatever the margins say.
    EXPECT_EQ(parts[4]->text()->runs()[0].attributes, TextAttributes());
    EXPECT_EQ(parts[4]->textPosition(), TextPosition());
}

TEST(AssParse, EmbeddedEventLinesHaveNoTimes) {
    // Keeps just the text before [Events], the way a container stores the header apart from its
    // cues.
    TextScanner header(fixtureText("styled.ass").section(QStringLiteral("[Events]"), 0, 0));
    AssParse parser;
    ASSERT_TRUE(parser.canParse(header));
    // An embedded line has no "Dialogue: " prefix and no times: a read order and a layer come
    // first, then the style. The times belong to the container, so start and end stay 0 here.
    TextScanner line(QStringLiteral("5,0,Default,,0,0,0,,Hello"));
    const SubtitlePartPtr part = parser.parsePart(line);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->start, 0);
    EXPECT_EQ(part->end, 0);
    EXPECT_EQ(part->text()->string(), QStringLiteral("Hello"));
    EXPECT_EQ(part->text()->runs()[0].attributes.font, (TextFont{kFamily, 20, 0}));
    // The line says MarginV 0, which means that the style's margin of 10 applies; only another
    // value replaces it.
    EXPECT_EQ(part->textPosition()->verticalMargin, 10);

    // The empty field after 0:00:01.00 is the end time, and without it the line yields no cue.
    TextScanner dialogue(QStringLiteral("Dialogue: 0,0:00:01.00,,Default,,0,0,0,,no end"));
    EXPECT_EQ(parser.parsePart(dialogue), nullptr) << "a dialogue line needs both times";
}

TEST(AssParse, HeaderVariants) {
    struct Case {
        const char* text;
        bool accepted;
        // Compared only when the header is accepted.
        size_t parts;
    };
    // The section name has to come first, so a title line ahead of it is refused, but its case
    // does not matter, as the third script shows. An accepted header without any events gives an
    // empty list and not a failure.
    const Case cases[] = {
        {"[Script Info]\nTitle: x\n", false, 0},  // ends before any Format line
        {"Title: x\n[Script Info]\n", false, 0},
        {"[script info]\nFormat: Name, Fontsize\nStyle: A,20\n[Events]\nDialogue: "
         "0,0:00:01.00,0:00:02.00,A,,0,0,0,,x\n",
         true, 1},
        // No "Format: " in the events: the default keys.
        {"[Script Info]\n[V4+ Styles]\nFormat: Name\n[Events]\nDialogue: "
         "0,0:00:01.00,0:00:02.00,A,,0,0,0,,x\n",
         true, 1},
        // A short Style line: the missing keys have no value.
        {"[Script Info]\nFormat: Name, Fontname, Fontsize, PrimaryColour\nStyle: Short,DejaVu Sans\n", true,
         0},
        {"[Script Info]\nFormat:\n", false, 0},
    };
    for (const Case& c : cases) {
        TextScanner scanner(QString::fromLatin1(c.text));
        AssParse parser;
        EXPECT_EQ(parser.canParse(scanner), c.accepted) << c.text;
        // parse depends on what canParse has read, so it is not called after a refusal.
        if (c.accepted) {
            EXPECT_EQ(parser.parse(scanner).size(), c.parts) << c.text;
        }
    }
}

TEST(AssParse, AFileWithoutStylesReadsTheEventFormatAsStyleFormat) {
    TSSubtitle subtitle;
    subtitle.parse(fixtureText("no_styles.ass").toUtf8());
    ASSERT_EQ(subtitle.parts.size(), 1u);
    EXPECT_EQ(subtitle.parts[0]->start, 2);
    EXPECT_EQ(subtitle.parts[0]->text()->string(), QStringLiteral("No styles section"));
    // With no style to look up, the cue falls back to the default position.
    EXPECT_EQ(subtitle.parts[0]->textPosition(), TextPosition());
}

TEST(AssParse, EveryFileStartsWithFreshStylesAndEventKeys) {
    // The first file defines Default and a reordered event format; the second has neither, and
    // must not inherit them.
    TSSubtitle first;
    // Here the start is the first key and there is no layer.
    first.parse(QByteArrayLiteral(
        "[Script Info]\nFormat: Name, Fontname, Fontsize\nStyle: Default,DejaVu Sans,50\n"
        "[Events]\nFormat: Start, End, Style, Text\nDialogue: 0:00:01.00,0:00:02.00,Default,x\n"));
    ASSERT_EQ(first.parts.size(), 1u);
    EXPECT_EQ(first.parts[0]->text()->runs()[0].attributes.font->pixelSize, 50);

    TSSubtitle second;
    // If the four keys of the first file were still in force, this line would be split as start
    // "0", end "0:00:03.00", style "0:00:04.00" and text "Default,,0,0,0,,y".
    second.parse(
        QByteArrayLiteral("[Script Info]\n[V4+ Styles]\nFormat: Name\n[Events]\n"
                          "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,y\n"));
    ASSERT_EQ(second.parts.size(), 1u);
    EXPECT_EQ(second.parts[0]->start, 3);
    EXPECT_EQ(second.parts[0]->text()->string(), QStringLiteral("y"));
    // This script does not define Default; a font of size 50 here would mean that the first file's
    // style had leaked in.
    EXPECT_EQ(second.parts[0]->text()->runs()[0].attributes, TextAttributes());
}

TEST(AssStyle, Flags) {
    struct Case {
        const char* value;
        bool on;
    };
    // A flag is on for a number other than 0. Empty and non-numeric values count as off, and off
    // leaves the attribute unset instead of storing a regular value.
    const Case cases[] = {{"-1", true}, {"1", true}, {"0", false}, {"", false}, {"yes", false}};
    for (const Case& c : cases) {
        QHash<QString, QString> values;
        // All four keys get the same value, so one row shows that they follow the same rule.
        for (const char* key : {"Bold", "Italic", "Underline", "StrikeOut"})
            values.insert(QLatin1String(key), QLatin1String(c.value));
        const ASSStyle style = ASSStyle::parseASSStyle(values);
        EXPECT_EQ(style.attrs.fontWeight.has_value(), c.on) << c.value;
        EXPECT_EQ(style.attrs.italic.has_value(), c.on) << c.value;
        EXPECT_EQ(style.attrs.underlineStyle == 1, c.on) << c.value;
        EXPECT_EQ(style.attrs.strikethroughStyle == 1, c.on) << c.value;
    }
    // The font name is one that is not installed, and BorderStyle 3 comes with an outline width,
    // so that the width alone cannot switch the stroke on.
    QHash<QString, QString> angled{{QStringLiteral("Fontname"), QStringLiteral("Nope")},
                                   {QStringLiteral("Fontsize"), QStringLiteral("24")},
                                   {QStringLiteral("Angle"), QStringLiteral("15")},
                                   {QStringLiteral("BorderStyle"), QStringLiteral("3")},
                                   {QStringLiteral("Outline"), QStringLiteral("2")}};
    const ASSStyle style = ASSStyle::parseASSStyle(angled);
    EXPECT_EQ(style.attrs.font, (TextFont{QString(), 24, 15})) << "system font, rotated";
    EXPECT_EQ(style.attrs.strokeWidth, std::nullopt) << "only BorderStyle 1 outlines";
}

// Cues are styled when first asked for: the text and the position then are what styling the cue
// at once gives, and threads asking at the same time share one styled text.
TEST(AssParse, CuesStyledWhenFirstAskedMatchStylingAtOnce) {
    TextScanner scanner(fixtureText("styled.ass"));
    AssParse parser;
    ASSERT_TRUE(parser.canParse(scanner));
    const auto parts = parser.parse(scanner);
    ASSERT_EQ(parts.size(), 5u);
    const SubtitlePartPtr& corner = parts[3];
    // One slot for each thread, sized beforehand: the threads write to different elements and the
    // vector never grows, so no lock is needed. The joins must come before the comparison.
    std::vector<const AttributedText*> seen(4);
    std::vector<std::thread> readers;
    // The index is captured by value because the loop changes it while the threads run. Nothing
    // has asked this cue for its text yet, so the threads compete for the first styling, and equal
    // addresses prove that they all got the same object.
    for (size_t i = 0; i < seen.size(); ++i) readers.emplace_back([&, i] { seen[i] = &*corner->text(); });
    for (std::thread& reader : readers) reader.join();
    for (const AttributedText* text : seen) EXPECT_EQ(text, seen[0]);

    const ASSStyle& style = parser.styleMap()[QStringLiteral("Loud")];
    // A copy, because building the text applies the alignment override to the position it is
    // given, and the parser's own style must stay as it is.
    TextPosition position = style.textPosition;
    const AttributedText expected = OverrideTagStyling::build(
        QStringLiteral("{\\an7\\fs40\\fnDejaVu Serif}Corner"), position, style.attrs);
    EXPECT_EQ(corner->text()->runs(), expected.runs());
    EXPECT_EQ(corner->textPosition(), position);
}

TEST(AssParse, LineBreakEscapesInCueText) {
    // In C++ source "\\N" is the two characters \N. Both \N and \n become line breaks. A backslash
    // does not escape another: in a\\Nb the first one stays as text and the second forms the break
    // with N. A lone backslash at the end and \h come through untouched.
    const struct {
        const char* cue;
        const char* text;
    } cases[] = {{"a\\Nb", "a\nb"},     {"a\\nb", "a\nb"},    {"\\N\\Nx", "\n\nx"},
                 {"a\\\\Nb", "a\\\nb"}, {"tail\\", "tail\\"}, {"a\\hb", "a\\hb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cue);
        // The cue goes in last, after an empty style field, so that the text field is exactly the
        // cue and no style affects it.
        const QString file =
            QStringLiteral(
                "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name\n\n[Events]\n"
                "Format: Layer, Start, End, Style, Text\nDialogue: 0,0:00:01.00,0:00:02.00,,") +
            QString::fromLatin1(c.cue) + QStringLiteral("\n");
        TextScanner scanner(file);
        AssParse parser;
        ASSERT_TRUE(parser.canParse(scanner));
        const auto parts = parser.parse(scanner);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0]->text()->string(), QString::fromLatin1(c.text));
    }
}
