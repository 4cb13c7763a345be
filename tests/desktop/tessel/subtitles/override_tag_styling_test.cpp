/*
 * Checks how the brace blocks in a cue's text become styled runs and a cue position. splitStyle
 * cuts the text into segments, each with the block that applies to it; build then turns the tags
 * of those blocks into attributes and writes alignment into the TextPosition it is given. The
 * tests follow that path: first the cutting, then how styles carry over between runs, then what
 * single tags leave, and last the effects on a base shadow and on the position.
 */
#include "desktop/tessel/subtitles/override_tag_styling.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace tessel;

namespace {

using Runs = std::vector<AttributedText::Run>;

// Passing no position is fine for tests that look at the text alone: build still needs an object
// to write to, so a local one takes the alignment and is dropped.
AttributedText styled(const QString& text, TextPosition* position = nullptr,
                      const std::optional<TextAttributes>& base = std::nullopt) {
    TextPosition local;
    return OverrideTagStyling::build(text, position ? *position : local, base);
}

TextAttributes withItalic(bool italic) {
    TextAttributes a;
    a.italic = italic;
    return a;
}

}  // namespace

TEST(OverrideTagStyling, SplitsIntoSegmentsOfTheLastBlockBeforeThem) {
    using S = OverrideTagStyling::Segment;
    struct Case {
        const char16_t* text;
        std::vector<S> segments;
    };
    // A segment exists only where there is text, so a block with nothing after it leaves none, and
    // of two blocks in a row the first is lost. An empty block counts as no style, and a brace
    // that is not closed takes the rest of the text with it.
    const Case cases[] = {
        {u"", {}},
        {u"plain", {{QStringLiteral("plain"), std::nullopt}}},
        {u"Hi {\\b1}there",
         {{QStringLiteral("Hi "), std::nullopt}, {QStringLiteral("there"), QStringLiteral("\\b1")}}},
        {u"{\\b1}{\\i1}word", {{QStringLiteral("word"), QStringLiteral("\\i1")}}},
        {u"{}x", {{QStringLiteral("x"), std::nullopt}}},
        {u"a {\\i1", {{QStringLiteral("a "), std::nullopt}}},
        {u"{\\an8}", {}},
        {u"a\n{\\i1} b",
         {{QStringLiteral("a\n"), std::nullopt}, {QStringLiteral(" b"), QStringLiteral("\\i1")}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverrideTagStyling::splitStyle(QString::fromUtf16(c.text)), c.segments)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(OverrideTagStyling, BlocksCarryOverToTheRestOfTheCue) {
    const AttributedText text = styled(QStringLiteral("{\\i1}soft{\\i0} words"));
    EXPECT_TRUE(text.isMutable());
    EXPECT_EQ(text.runs(), (Runs{{QStringLiteral("soft"), withItalic(true)},
                                 {QStringLiteral(" words"), withItalic(false)}}));

    // The base reaches text before the first block too, and a tag changes its own attribute while
    // the white foreground stays.
    TextAttributes base;
    base.foregroundColor = QColor(Qt::white);
    TextAttributes bold = base;
    bold.fontWeight = 700;
    EXPECT_EQ(styled(QStringLiteral("Hi {\\b1}there"), nullptr, base).runs(),
              (Runs{{QStringLiteral("Hi "), base}, {QStringLiteral("there"), bold}}));

    // Bold must be absent here: the first block has no text of its own, so its tag is not applied
    // to the word.
    EXPECT_EQ(styled(QStringLiteral("{\\b1}{\\i1}word")).runs(),
              (Runs{{QStringLiteral("word"), withItalic(true)}}));
    EXPECT_TRUE(styled(QStringLiteral("{\\an8}")).isEmpty());
    EXPECT_TRUE(styled(QString()).isEmpty());
    EXPECT_EQ(styled(QStringLiteral("kept {\\i1")).string(), QStringLiteral("kept "));
    // Angle-bracket tags are not this code's notation and stay in the text as written.
    EXPECT_EQ(styled(QStringLiteral("<i>tag</i>")).string(), QStringLiteral("<i>tag</i>"));
}

// One block applied to empty attributes: what each tag leaves.
TEST(OverrideTagStyling, TagTable) {
    struct Case {
        const char16_t* block;
        TextAttributes expected;
    };
    // One number sets three: \shad2 gives an offset of 2 in both directions and a blur radius of
    // 2, while the colour stays the default of TextShadow.
    TextShadow shadow2;
    shadow2.offset = QPointF(2, 2);
    shadow2.blurRadius = 2;
    TextShadow blackShadow;
    blackShadow.color = QColor(Qt::black);
    // Starts from empty attributes, so a row names just what its block sets and the comparison
    // also catches anything set besides.
    const auto attrs = [](auto set) {
        TextAttributes a;
        set(a);
        return a;
    };
    // Colours are written blue, green, red, so 0000FF is red. Weights 1 and -1 both mean 700, 0
    // means 400, and 300 is taken as it is. A tag that merely begins like another one clears what
    // that one set: \clip after \c removes the colour, \iclip after \i1 the italic, and \fscx
    // after \fs30 the font. A size without a font name sets nothing.
    const Case cases[] = {
        {u"\\b1", attrs([](auto& a) { a.fontWeight = 700; })},
        {u"\\b0", attrs([](auto& a) { a.fontWeight = 400; })},
        {u"\\b-1", attrs([](auto& a) { a.fontWeight = 700; })},
        {u"\\b300", attrs([](auto& a) { a.fontWeight = 300; })},
        {u"\\b1\\bord2", {}},  // \bord has no number right after the b: it clears
        {u"\\i1", attrs([](auto& a) { a.italic = true; })},
        {u"\\i1\\iclip(1,2,3,4)", {}},
        {u"\\u1\\s1", attrs([](auto& a) { a.underlineStyle = 1, a.strikethroughStyle = 1; })},
        {u"\\u0", attrs([](auto& a) { a.underlineStyle = 0; })},
        {u"\\c&H0000FF&", attrs([](auto& a) { a.foregroundColor = QColor(Qt::red); })},
        {u"\\1c&H00FF00&", attrs([](auto& a) { a.foregroundColor = QColor(Qt::green); })},
        {u"\\c&H0000FF&\\c", {}},
        {u"\\c&H0000FF&\\clip(0,0,5,5)", {}},
        {u"\\3c&H00FF00&", attrs([](auto& a) { a.strokeColor = QColor(Qt::green); })},
        {u"\\2c&H00FF00&", {}},
        {u"\\shad2", attrs([&](auto& a) { a.shadow = shadow2; })},
        {u"\\4c&H000000&", attrs([&](auto& a) { a.shadow = blackShadow; })},
        // Spaces are removed from the name, so "DejaVu Sans" is looked up as "DejaVuSans", which no
        // family is: the system font at that size.
        {u"\\fnDejaVu Sans\\fs30", attrs([](auto& a) {
             a.font = TextFont{QString(), 30, 0};
         })},
        {u"\\fs30", {}},
        {u"\\fnDejaVu Sans\\fs30\\fscx120", {}},
        {u"\\pos(10,10)\\move(1,2,3,4)\\k20\\fad(1,2)\\1a&HFF&\\a6", {}},
        // The block splits at every backslash, so a tag inside \t(...) still applies.
        {u"\\t(\\b1)", attrs([](auto& a) { a.fontWeight = 700; })},
    };
    for (const Case& c : cases) {
        // The trailing x gives the block some text to style; without it there would be no run to
        // compare.
        const QString text = QStringLiteral("{") + QString::fromUtf16(c.block) + QStringLiteral("}x");
        const auto runs = styled(text).runs();
        // Stops the test here if the count is wrong, since the next check reads runs[0].
        ASSERT_EQ(runs.size(), 1u) << text.toStdString();
        EXPECT_EQ(runs[0].attributes, c.expected) << text.toStdString();
    }
}

TEST(OverrideTagStyling, ShadowColourKeepsTheCurrentOffset) {
    // The counterpart of the \4c row in the table: there the shadow starts from defaults, here the
    // base already has one, and its offset and blur of 3 must survive the change from gray to red.
    TextAttributes base;
    base.shadow = TextShadow{QPointF(3, 3), 3, QColor(Qt::gray)};
    const auto runs = styled(QStringLiteral("{\\4c&H0000FF&}x"), nullptr, base).runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].attributes.shadow, (TextShadow{QPointF(3, 3), 3, QColor(Qt::red)}));
}

TEST(OverrideTagStyling, AlignmentTagsMoveThePosition) {
    TextPosition position;
    // Called for its effect on the position; the returned text is not needed. The digits follow a
    // numeric keypad, so 8 is top centre.
    styled(QStringLiteral("{\\an8}top"), &position);
    EXPECT_EQ(position.verticalAlign, TextPosition::VerticalAlign::top);
    EXPECT_EQ(position.horizontalAlign, TextPosition::HorizontalAlign::center);

    // The older \a numbering is not read, so the position stays at its defaults.
    TextPosition unchanged;
    styled(QStringLiteral("{\\a6}old numbering"), &unchanged);
    EXPECT_EQ(unchanged, TextPosition());
}
