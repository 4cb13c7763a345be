#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "app/ui/common_app_bar.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"

namespace {

// A screen that is not built yet must not be a dead end: it leads back like every other page.
TEST(PlaceholderScreenTest, AnUnbuiltScreenOpensWithItsArgumentsAndLeadsBack) {
    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    auto* below = new QLabel(u"below"_qs);
    (void)nav.replaceAll(below, u"Below"_qs);
    app::routeOf({u"NotBuiltAnywhere"_qs, {{u"courseId"_qs, u"34"_qs}}}).open(below);
    testing_support::spin(std::chrono::milliseconds(10));

    auto* placeholder = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->args().value(u"courseId"_qs), u"34"_qs);
    // A student reads only the line: the arguments are for the routes, not for the screen.
    QStringList texts;
    for (auto* label : placeholder->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    EXPECT_EQ(texts, QStringList{u"NotBuiltAnywhere is not available yet"_qs});
    auto* bar = placeholder->findChild<app::CommonAppBar*>();
    ASSERT_TRUE(bar && bar->backButton());
    ASSERT_TRUE(bar->backButton()->isVisible());
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav.topRoute() == below; }));
}

}  // namespace
