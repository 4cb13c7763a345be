#include <QLabel>
#include <gtest/gtest.h>
#include <stdexcept>

#include "app/core/errors/error_view.h"
#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "platform/ui/navigator.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"

namespace probe {

// A screen of its own and an opener, as a feature declares them in its route header.
struct LessonRoute {
    static constexpr QStringView name = u"Lesson";
    QString title;
    bool explode = false;
};
// Declared in the route's own namespace, where argument-dependent lookup can find it from a
// template. The label has no parent, so whoever receives it must take ownership.
QWidget* makeScreen(const LessonRoute& route) {
    if (route.explode) throw std::runtime_error("no lesson");
    auto* page = new QLabel(route.title);
    page->setObjectName(u"Lesson"_qs);
    return page;
}

// Has no makeScreen of its own; opening it runs openRoute below, which decides what is shown.
struct CheckThenOpenRoute {
    static constexpr QStringView name = u"LessonHelper.checkThenOpen";
    QString title;
};
// Shared by all tests in this program, so a test that reads it sets it to zero first.
int checks = 0;
// The navigation goes to LessonRoute, so the stack gains a Lesson entry and none named after this
// opener.
void openRoute(QWidget* context, const CheckThenOpenRoute& route) {
    ++checks;
    app::navigate(context, LessonRoute{.title = route.title});
}

}  // namespace probe

namespace {

using probe::CheckThenOpenRoute;
using probe::LessonRoute;
using shell_test::ShellTest;

// Gives an empty string when the top is not a label, so a mismatch shows up as a failed comparison
// and not as a crash.
QString topText(platform::Navigator& nav) {
    auto* label = qobject_cast<QLabel*>(nav.topRoute());
    return label ? label->text() : QString();
}

TEST_F(ShellTest, ARouteOpensItsScreenPushedReplacingOrClearingAndAnOpenerRunsFirst) {
    platform::Navigator nav;
    (void)nav.push(new QWidget, u"Home"_qs);
    // The context is read from nav again for each call, because replacing and clearing take the
    // earlier top off the stack.
    app::navigate(nav.topRoute(), LessonRoute{.title = u"Vectors"_qs});
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Home"_qs, u"Lesson"_qs}));
    EXPECT_EQ(topText(nav), u"Vectors"_qs);
    // The names are the same as before the call, so only the text, changed from Vectors to Limits,
    // shows that the screen was replaced.
    app::navigateReplacing(nav.topRoute(), LessonRoute{.title = u"Limits"_qs});
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Home"_qs, u"Lesson"_qs}));
    EXPECT_EQ(topText(nav), u"Limits"_qs);
    // Home goes as well, which leaves a single Lesson.
    app::navigateClearing(nav.topRoute(), LessonRoute{.title = u"Sets"_qs});
    EXPECT_EQ(nav.routeNames(), QStringList{u"Lesson"_qs});

    probe::checks = 0;
    app::navigate(nav.topRoute(), CheckThenOpenRoute{.title = u"Sets 2"_qs});
    EXPECT_EQ(probe::checks, 1);
    EXPECT_EQ(topText(nav), u"Sets 2"_qs);

    // Carried as "the screen to open next", the route keeps its type and its fields.
    const app::AnyRoute next = app::anyRoute(LessonRoute{.title = u"Series"_qs});
    EXPECT_EQ(next.name(), u"Lesson"_qs);
    ASSERT_TRUE(next.as<LessonRoute>());
    EXPECT_EQ(next.as<LessonRoute>()->title, u"Series"_qs);
    // Asking for a different route type gives nothing back, even though the route holds a title
    // too.
    EXPECT_FALSE(next.as<CheckThenOpenRoute>());
    next.open(nav.topRoute());
    EXPECT_EQ(topText(nav), u"Series"_qs);
    // An empty route opens nothing. The stack holds Sets, Sets 2 and Series, so the size stays at
    // 3.
    app::AnyRoute().open(&nav);
    EXPECT_EQ(nav.routeNames().size(), 3);
}

TEST_F(ShellTest, AScreenThatThrowsWhileMadeForARouteOpensAnErrorViewAndIsReported) {
    platform::Navigator nav;
    (void)nav.push(new QWidget, u"Home"_qs);
    EXPECT_NO_THROW(app::navigate(nav.topRoute(), LessonRoute{.explode = true}));
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Home"_qs, u"ErrorView"_qs}));
    // make() builds the widget without pushing it, so the test owns the result. The exception
    // becomes an error view on this path too.
    std::unique_ptr<QWidget> embedded(app::anyRoute(LessonRoute{.explode = true}).make());
    ASSERT_TRUE(qobject_cast<app::ErrorView*>(embedded.get()));
    EXPECT_EQ(qobject_cast<app::ErrorView*>(embedded.get())->details().exception, u"no lesson"_qs);
    // One report comes from navigate and one from make. The check is fatal because the next line
    // indexes the list.
    ASSERT_EQ(reporter->reports.size(), 2);
    EXPECT_EQ(reporter->reports[0].reason, u"building Lesson"_qs);
}

TEST_F(ShellTest, AStandInTakesTheRouteOfAScreenOrOfAnOpenerAndGivesItBackAfter) {
    platform::Navigator nav;
    (void)nav.push(new QWidget, u"Home"_qs);
    probe::checks = 0;
    {
        testing_support::ScreenStandIn<LessonRoute> lesson;
        testing_support::ScreenStandIn<CheckThenOpenRoute> opener;
        app::navigate(nav.topRoute(), LessonRoute{.title = u"Vectors"_qs});
        auto* page = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
        ASSERT_TRUE(page);
        EXPECT_EQ(nav.topRouteName(), u"Lesson"_qs);
        ASSERT_TRUE(page->route<LessonRoute>());
        EXPECT_EQ(page->route<LessonRoute>()->title, u"Vectors"_qs);
        app::navigate(nav.topRoute(), CheckThenOpenRoute{.title = u"Limits"_qs});
        EXPECT_EQ(probe::checks, 0) << "the opener stood in for does not run";
        EXPECT_EQ(nav.topRouteName(), u"LessonHelper.checkThenOpen"_qs);
        ASSERT_TRUE(opener.last());
        EXPECT_EQ(opener.last()->title, u"Limits"_qs);
        // Still 1 after two navigations: had the real opener run, it would have opened a second
        // lesson.
        EXPECT_EQ(lesson.count(), 1);
    }
    app::navigate(nav.topRoute(), CheckThenOpenRoute{.title = u"Sets"_qs});
    EXPECT_EQ(probe::checks, 1);
    EXPECT_EQ(topText(nav), u"Sets"_qs);
}

TEST(RouteFromDataTest, ANameNoScreenAnswersToOpensTheOnePageThatSaysSo) {
    EXPECT_FALSE(app::routeFromData(u"NotBuiltAnywhere"_qs, {}));
    platform::Navigator nav;
    (void)nav.push(new QWidget, u"Home"_qs);
    // routeFromData reports the unknown name as empty, while routeOf falls back to a placeholder
    // that keeps the requested name and arguments.
    app::routeOf({u"NotBuiltAnywhere"_qs, {{u"courseId"_qs, u"34"_qs}}}).open(nav.topRoute());
    auto* page = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
    ASSERT_TRUE(page);
    EXPECT_EQ(nav.topRouteName(), u"NotBuiltAnywhere"_qs);
    EXPECT_EQ(page->args().value(u"courseId"_qs), u"34"_qs);
}

}  // namespace
