#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/core/common_start.h"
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
