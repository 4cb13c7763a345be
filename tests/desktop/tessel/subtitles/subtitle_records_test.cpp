/*
 * Pins down the small value types that the other subtitle code builds on: a timed part, the
 * position of a text on screen, and the interface through which a subtitle is offered. Parts
 * compare by time, both with each other and with a playback time, which is what a search for the
 * current text needs. Positions start from defaults and are changed by an alignment text, and the
 * margins that apply follow from the alignment. Infos are compared and hashed by their id, shown
 * with a small in-memory implementation.
 */
#include "desktop/tessel/subtitles/subtitle_info.h"
#include "desktop/tessel/subtitles/subtitle_part.h"
#include "desktop/tessel/subtitles/text_position.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tessel;

TEST(SubtitlePart, PlainTextIsTrimmedOfSpacesAndTabsAndLosesCarriageReturns) {
    // The carriage return sits between the word and the tab, so both the trimming and the removal
    // are needed to get "Hello".
    const SubtitlePart part(1, 2, QStringLiteral(" Hello\r\t"));
    ASSERT_TRUE(part.text());
    EXPECT_EQ(part.text()->string(), QStringLiteral("Hello"));
    EXPECT_FALSE(part.text()->isMutable());
    // The final line feed survives, so trimming covers spaces and tabs but not line breaks.
    const SubtitlePart lines(1, 2, QStringLiteral("one\r\ntwo\n"));
    EXPECT_EQ(lines.text()->string(), QStringLiteral("one\ntwo\n")) << "line breaks inside stay";
    EXPECT_EQ(part.textPosition(), std::nullopt);
    EXPECT_TRUE(part.image.isNull());
}

TEST(SubtitlePart, ComparesByTimesOnly) {
    const SubtitlePart a(1, 2, QStringLiteral("a"));
    const SubtitlePart b(1, 2, QStringLiteral("b"));
    const SubtitlePart c(1, 3, QStringLiteral("a"));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    // Order looks at the start alone: a and c both start at 1, so neither end makes a less than c.
    // The next check has an end of 9 but a start of 0.5, and comes first.
    EXPECT_FALSE(a < c);
    EXPECT_TRUE(SubtitlePart(0.5, 9, QString()) < a);
    // Against a time: covered with both ends included; "<" once it has ended.
    EXPECT_TRUE(a == 1.0);
    EXPECT_TRUE(a == 2.0);
    // 2.0001 lies just past the end of 2, so the part no longer covers it and counts as before it.
    EXPECT_FALSE(a == 2.0001);
    EXPECT_TRUE(a < 2.0001);
    EXPECT_FALSE(a < 2.0);
    EXPECT_TRUE(
        a.description().startsWith(QStringLiteral("Subtile Group ==========\nstart: 1\nend:2\ntext:")));
    // A part without text prints the word nil rather than an empty ending.
    EXPECT_TRUE(SubtitlePart(1, 2, std::nullopt).description().endsWith(QStringLiteral("text:nil")));
}

TEST(TextPosition, TakesTheNumpadAlignmentOfOneDigitOnly) {
    using V = TextPosition::VerticalAlign;
    using H = TextPosition::HorizontalAlign;
    struct Case {
        std::optional<QString> value;
        V vertical;
        H horizontal;
    };
    // For a digit d the row is (d - 1) / 3 counted from the bottom and the column is (d - 1) % 3
    // counted from the leading side. For 6 that gives row 1 and column 2, which is center and
    // trailing.
    const Case cases[] = {
        {QStringLiteral("1"), V::bottom, H::leading},
        {QStringLiteral("2"), V::bottom, H::center},
        {QStringLiteral("3"), V::bottom, H::trailing},
        {QStringLiteral("4"), V::center, H::leading},
        {QStringLiteral("5"), V::center, H::center},
        {QStringLiteral("6"), V::center, H::trailing},
        {QStringLiteral("7"), V::top, H::leading},
        {QStringLiteral("8"), V::top, H::center},
        {QStringLiteral("9"), V::top, H::trailing},
        // Unchanged from the starting top-trailing position:
        {QStringLiteral("0"), V::top, H::trailing},
        {QStringLiteral("10"), V::top, H::trailing},
        {QStringLiteral(" 5"), V::top, H::trailing},
        {std::nullopt, V::top, H::trailing},
    };
    for (const Case& c : cases) {
        TextPosition position;
        position.verticalAlign = V::top;
        position.horizontalAlign = H::trailing;
        position.ass(c.value);
        EXPECT_EQ(position.verticalAlign, c.vertical)
            << c.value.value_or(QStringLiteral("none")).toStdString();
        EXPECT_EQ(position.horizontalAlign, c.horizontal)
            << c.value.value_or(QStringLiteral("none")).toStdString();
    }
}

TEST(TextPosition, InsetsOnlyOnTheAlignedSides) {
    TextPosition position;
    position.leftMargin = 3;
    position.rightMargin = 4;
    // The four numbers are top, leading, bottom and trailing. A fresh position insets the bottom
    // by a default 10, and the side margins of 3 and 4 are left out because it is aligned to
    // neither side.
    EXPECT_EQ(position.edgeInsets(), (TextPosition::EdgeInsets{0, 0, 10, 0}));
    position.ass(QStringLiteral("7"));
    EXPECT_EQ(position.edgeInsets(), (TextPosition::EdgeInsets{10, 3, 0, 0}));
    // Center and trailing leaves both vertical insets at 0 and uses the right margin of 4 alone.
    position.ass(QStringLiteral("6"));
    EXPECT_EQ(position.edgeInsets(), (TextPosition::EdgeInsets{0, 0, 0, 4}));
}

namespace {

// The least that the interface asks for, held in plain members. It has no parts, so a search at
// any time comes back empty.
class FixedInfo : public SubtitleInfo {
public:
    FixedInfo(QString id, QString name) : m_id(std::move(id)), m_name(std::move(name)) {}
    QString subtitleID() const override { return m_id; }
    QString name() const override { return m_name; }
    double delay() const override { return m_delay; }
    void setDelay(double delay) override { m_delay = delay; }
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    std::vector<SubtitlePartPtr> search(double) const override { return {}; }

private:
    QString m_id;
    QString m_name;
    double m_delay = 0;
    bool m_enabled = false;
};

}  // namespace

TEST(SubtitleInfo, IsKnownByItsIdAlone) {
    FixedInfo a(QStringLiteral("file:///a.srt"), QStringLiteral("A"));
    FixedInfo b(QStringLiteral("file:///a.srt"), QStringLiteral("Other name"));
    FixedInfo c(QStringLiteral("file:///c.srt"), QStringLiteral("A"));
    // Now a and b differ in name and delay but share an id, while c shares only the name with a.
    b.setDelay(2);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.id(), a.subtitleID());
    // Equal infos must have equal hashes, or hashed sets and maps would keep two entries for one
    // subtitle.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<SubtitleInfo>()(a), std::hash<SubtitleInfo>()(b));
}
