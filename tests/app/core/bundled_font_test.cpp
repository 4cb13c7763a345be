#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/core/common_start.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/text_style.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"

using namespace app;
using shell_test::ShellTest;

TEST_F(ShellTest, AfterTheStartTheStylesTypefaceIsThereInEveryWeightTheyUse) {
    std::unique_ptr<QWidget> root(CommonStart::mainCommon({.startCloud = [] {}, .crashReporter = reporter}));
    const QString family = KitSettings::current().fontFamily;
    // The typeface is read once the first frame is on screen.
    root->resize(400, 700);
    root->show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QFontDatabase::families().contains(family); },
                                           std::chrono::seconds(10)))
        << family.toStdString();
    // Text without a style of its own is in it too: under a style sheet, and in a window of its own.
    auto* styled = new QLabel(u"Styled"_qs, root.get());
    styled->setStyleSheet(u"QLabel { font-size: 15px; }"_qs);
    styled->ensurePolished();
    const QLabel window(u"Window"_qs);
    EXPECT_EQ(QFontInfo(root->font()).family().toStdString(), family.toStdString());
    EXPECT_EQ(QFontInfo(styled->font()).family().toStdString(), family.toStdString());
    EXPECT_EQ(QFontInfo(window.font()).family().toStdString(), family.toStdString());

    // One family with a face per weight: a weight without its own face would be drawn from
    // another weight's outlines.
    const std::pair<int, const char*> faces[] = {
        {400, "Regular"}, {500, "Medium"}, {600, "SemiBold"}, {700, "Bold"}};
    for (const auto& [weight, style] : faces) {
        SCOPED_TRACE(weight);
        const QFont font = TextStyle{.weight = weight}.font();
        const QFontInfo info(font);
        EXPECT_EQ(info.family().toStdString(), family.toStdString());
        EXPECT_EQ(info.styleName().toStdString(), style);
        // The rupee sign of prices comes from the typeface's Indian subset.
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(0x20B9));
    }
}

namespace {

// The families `text` is drawn from in `font`, one per run of glyphs.
QStringList familiesDrawing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) families.append(run.rawFont().familyName());
    return families;
}

}  // namespace

// What the typeface lacks (emoji, the stopwatch of the instalment rows) comes from the colour
// emoji font, however the text is styled; a face of the system that has a plain outline of a
// smiley never takes its place.
TEST_F(ShellTest, GlyphsTheTypefaceLacksComeFromTheColourEmojiFont) {
    std::unique_ptr<QWidget> root(CommonStart::mainCommon({.startCloud = [] {}, .crashReporter = reporter}));
    const QString family = KitSettings::current().fontFamily;
    root->resize(400, 700);
    root->show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QFontDatabase::families().contains(family); },
                                           std::chrono::seconds(10)));
    const QString emoji = QString::fromLatin1(AssetHelper::kEmojiFontFamily);
    ASSERT_TRUE(QFontDatabase::families().contains(emoji)) << "the program depends on the font's package";

    auto* plain = new QLabel(root.get());
    auto* styled = new QLabel(root.get());
    styled->setStyleSheet(u"QLabel { "_qs + TextStyle{.size = 16, .weight = 600}.css() + u" }"_qs);
    styled->ensurePolished();
    const std::pair<const char*, QFont> fonts[] = {
        {"the application's", QApplication::font()},
        {"a label's", plain->font()},
        {"a style sheet's", styled->font()},
        {"a text style's", TextStyle{.weight = 500}.font()},
    };
    const char32_t glyphs[] = {0x1F600, 0x1F44B, 0x1F4CC, 0x23F1};
    for (const auto& [where, font] : fonts) {
        for (const char32_t glyph : glyphs) {
            SCOPED_TRACE(std::string(where) + " font, U+" + QString::number(glyph, 16).toStdString());
            EXPECT_EQ(familiesDrawing(QString::fromUcs4(&glyph, 1), font), QStringList{emoji});
        }
        // The typeface's own text stays its own.
        EXPECT_EQ(familiesDrawing(u"Price"_qs, font), QStringList{family}) << where;
    }
}
