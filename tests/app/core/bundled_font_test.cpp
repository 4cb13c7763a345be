#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "app/core/common_start.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/text_style.h"
#include "shell_fixture.h"

using namespace app;
using shell_test::ShellTest;

TEST_F(ShellTest, AfterTheStartTheStylesTypefaceIsThereInEveryWeightTheyUse) {
    std::unique_ptr<QWidget> root(CommonStart::mainCommon({.startCloud = [] {}, .crashReporter = reporter}));
    const QString family = KitSettings::current().fontFamily;
    ASSERT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    EXPECT_EQ(QFontInfo(root->font()).family(), family);

    // One family with a face per weight: a weight without its own face would be drawn from
    // another weight's outlines.
    const std::pair<int, const char*> faces[] = {{400, "Regular"}, {500, "Medium"}, {600, "SemiBold"}, {700, "Bold"}};
    for (const auto& [weight, style] : faces) {
        SCOPED_TRACE(weight);
        const QFont font = TextStyle{.weight = weight}.font();
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), family);
        EXPECT_EQ(info.styleName(), QLatin1String(style));
        // The rupee sign of prices comes from the typeface's Indian subset.
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(0x20B9));
    }
}
