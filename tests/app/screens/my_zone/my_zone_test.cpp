/*
 * Builds the tabbed page under several configurations and checks its labels, selected tab, style
 * and first page, then checks how a configuration serialises, prints, compares and hashes. The
 * page test has to set up the root bloc providers before it creates a page, since the course list
 * looks its bloc up there. The value test needs no widgets.
 */
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/api/network_helper.h"
#include "app/blocs/course_list/paid_courses_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/screens/course_list/my_courses.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/placeholder_screen.h"
#include "platform/bloc/bloc_provider.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"

using app::MyZone;
using app::MyZoneConfig;

namespace {

TEST(MyZone, TabsFollowTheConfigurationAndStartAtTheFirst) {
    // The user's course list looks up its state machine at the root.
    app::NetworkHelper network;
    // The factories below hold network by reference, so it is declared first and therefore
    // destroyed after the providers.
    platform::BlocProvider providers;
    providers.provide<app::PaidCoursesBloc>(
        [&network] { return std::make_shared<app::PaidCoursesBloc>(network); });
    providers.provide<app::TestSeriesBloc>(
        [&network] { return std::make_shared<app::TestSeriesBloc>(network); });
    providers.makeRoot();
    struct Case {
        MyZoneConfig config;
        QStringList tabs;
        const char* firstPage;
    };
    // hasLiveAndUpcoming is true in both explicit rows yet adds no tab: with courses off and tests
    // on, Tests is the only label and MyTestSeries the first page.
    const Case cases[] = {
        {MyZoneConfig::flavorDefault(), {u"Courses"_qs, u"Tests"_qs}, "MyCourses"},
        {{.hasLiveAndUpcoming = true, .hasCourses = false, .hasTests = true}, {u"Tests"_qs}, "MyTestSeries"},
        {{.hasLiveAndUpcoming = true, .hasCourses = true, .hasTests = false}, {u"Courses"_qs}, "MyCourses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.toString().toStdString());
        MyZone zone(u"My Zone"_qs, c.config);
        EXPECT_EQ(zone.tabLabels(), c.tabs);
        EXPECT_EQ(zone.tabs()->controller()->index(), 0);
        EXPECT_EQ(zone.tabs()->style(), app::TabBarStyle::buttons);
        EXPECT_NE(zone.tabs()->backButton(), nullptr);
        QWidget* first = zone.tabs()->pages()->currentWidget();
        // Fatal, because the next line dereferences first.
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QString::fromLatin1(c.firstPage));
    }
    // The courses list is embedded: no top bar of its own, titled "My Courses".
    MyZone zone(u"My Zone"_qs);
    // No configuration is passed here, and the page at index 0 is still expected to be the courses
    // list.
    auto* courses = qobject_cast<app::MyCourses*>(zone.tabs()->pages()->widget(0));
    ASSERT_NE(courses, nullptr);
    EXPECT_FALSE(courses->showsAppBar());
    EXPECT_EQ(courses->title(), u"My Courses"_qs);
}

TEST(MyZoneConfig, ValueFormsAndEquality) {
    const MyZoneConfig config{.hasLiveAndUpcoming = true, .hasCourses = false, .hasTests = true};
    EXPECT_EQ(config.toJson(), uR"({"hasLiveAndUpcoming":true,"hasCourses":false,"hasTests":true})"_qs);
    EXPECT_EQ(config.toString(),
              u"MyZoneConfig(hasLiveAndUpcoming: true, hasCourses: false, hasTests: true)"_qs);
    // The positional form follows the declared field order: live, courses, tests. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(config, (MyZoneConfig{true, false, true}));
    EXPECT_NE(config, MyZoneConfig::flavorDefault());
    EXPECT_EQ(config.hashCode(), (MyZoneConfig{true, false, true}).hashCode());
}

}  // namespace
