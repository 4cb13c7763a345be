/*
 * Checks where a tapped banner leads and how the carousel behaves once it sits on a page. The
 * first test is a table over a static routing function and uses neither the sandbox nor a
 * navigator. The others share a fixture that shows a navigator, pushes the carousel on it and
 * hands over once the banners have arrived and autoplay runs. They then disturb the carousel with
 * a press, a covering page or a new size, and read the effect from it or from the navigator's
 * depth.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "app/blocs/course_list/paid_courses_bloc.h"
#include "app/screens/course_list/course_details.h"
#include "app/screens/dashboard/dashboard_sliders.h"
#include "app/screens/dashboard/slider_card.h"
#include "app/screens/placeholder_screen.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "tests/app/dashboard/dashboard_fixture.h"
#include "tests/app/support/ui_events.h"

namespace app::dashboard_test {
namespace {

using testing_support::waitUntil;

// Goes through fromJson and takes the flag as Json, so a case can send a number where text is
// expected. The fixed title and url turn up again in the expected arguments of flag "3".
SliderData banner(Json typeFlag, std::string itemId = "31") {
    return SliderData::fromJson({{"id", "1"},
                                 {"ImageLink", ""},
                                 {"TypeFlag", std::move(typeFlag)},
                                 {"Item_id", std::move(itemId)},
                                 {"title", "Title"},
                                 {"url", "https://example.org/v"}});
}

TEST(BannerNavigation, TypeFlagTable) {
    struct Case {
        Json flag;
        std::string itemId;
        std::optional<ScreenTarget> expected;
    };
    // The flag counts as text: "1" opens the details of course 31, while the number 1 leads
    // nowhere. Flag "20" also depends on the item id, with "0" and "" leading to the store and
    // "12" to that product.
    const std::vector<Case> cases = {
        {"1", "31", ScreenTarget{u"CourseDetails"_qs, {{u"id"_qs, u"31"_qs}}}},
        {1, "31", std::nullopt},
        {"", "31", std::nullopt},
        {"99", "31", std::nullopt},
        {"20", "0", ScreenTarget{u"Store"_qs, {{u"showAppBar"_qs, true}}}},
        {"20", "", ScreenTarget{u"Store"_qs, {{u"showAppBar"_qs, true}}}},
        {"20", "12", ScreenTarget{u"ProductInfoById"_qs, {{u"id"_qs, u"12"_qs}}}},
        {"3", "",
         ScreenTarget{u"PlayerOneYoutube"_qs,
                      {{u"url"_qs, u"https://example.org/v"_qs}, {u"title"_qs, u"Title"_qs}}}},
        {"7", "44", ScreenTarget{u"FolderCourseById"_qs, {{u"id"_qs, u"44"_qs}}}},
        {"25", "",
         ScreenTarget{u"TestPassScreen"_qs, {{u"title"_qs, u"Test Pass"_qs}, {u"showAppBar"_qs, true}}}},
        {"4", "", ScreenTarget{u"CategorizedCourses"_qs, {}}},
    };
    for (const Case& c : cases) {
        // dump() keeps the quotes, so a failure message tells the flag "1" from the number 1.
        SCOPED_TRACE(c.flag.dump() + " " + c.itemId);
        EXPECT_EQ(SliderCard::handleBannerNavigation(banner(c.flag, c.itemId)), c.expected);
    }
}

// A carousel on a shown navigator page, fed by the sandbox's three banners.
class CarouselTest : public DashboardTest {
protected:
    // A failed assertion here keeps the test body from running, so the tests may rely on three
    // cards and a running autoplay.
    void SetUp() override {
        DashboardTest::SetUp();
        // A banner may open a course's details page, which looks up its state machine.
        providers.provide<PaidCoursesBloc>([this] { return std::make_shared<PaidCoursesBloc>(network); });
        providers.makeRoot();
        nav.resize(390, 844);
        nav.show();
        sliders = new DashboardSliders(bloc);
        nav.push(sliders, u"Dashboard"_qs, platform::Navigator::ResultCallback{});
        bloc->add(LoadSliderData{"0"});
        ASSERT_TRUE(waitUntil([&] { return sliders->cards().size() == 3; }));
        ASSERT_TRUE(waitUntil([&] { return sliders->autoplays(); }));
    }
    // Members are destroyed in reverse order, so nav goes before providers, and both go before the
    // base fixture's bloc and network.
    platform::BlocProvider providers;
    platform::Navigator nav;
    DashboardSliders* sliders = nullptr;
};

TEST_F(CarouselTest, AutoplayAdvancesAndLoops) {
    EXPECT_EQ(sliders->autoplayTimer().interval(), DashboardSliders::kAutoplayMs);
    // The default interval is checked first and then cut to 20 ms, so that the test need not sit
    // through real autoplay periods.
    sliders->autoplayTimer().setInterval(20);
    for (int expected : {1, 2, 0}) {
        EXPECT_TRUE(waitUntil([&] { return sliders->currentIndex() == expected; }));
    }
}

TEST_F(CarouselTest, PausesWhilePressedAndStopsWhileCovered) {
    const QPointF at = QRectF(sliders->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, sliders->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the pause can be checked without waiting.
    QApplication::sendEvent(sliders, &press);
    EXPECT_FALSE(sliders->autoplays());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-5, -5), sliders->mapToGlobal(QPointF(-5, -5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(sliders, &release);  // released outside: no tap
    EXPECT_TRUE(sliders->autoplays());
    // Still one page: a release at (-5, -5) lies outside the carousel, so it resumes autoplay
    // without opening the banner.
    EXPECT_EQ(nav.depth(), 1);

    nav.push(new QWidget, u"Other"_qs, platform::Navigator::ResultCallback{});
    EXPECT_TRUE(waitUntil([&] { return !sliders->autoplays(); }));
    nav.pop();
    EXPECT_TRUE(waitUntil([&] { return sliders->autoplays(); }));

    // Hiding the whole navigator must stop autoplay too, even with the carousel back on top.
    nav.hide();
    EXPECT_TRUE(waitUntil([&] { return !sliders->autoplays(); }));
}

TEST_F(CarouselTest, TapOpensTheBannerTargetByName) {
    clickWidget(sliders);
    ASSERT_TRUE(waitUntil([&] { return nav.depth() == 2; }));
    // The cast gives null for any other kind of page, and the assertion then ends the test before
    // id() is read.
    auto* details = qobject_cast<CourseDetails*>(nav.topRoute());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->id(), u"31"_qs);
}

TEST_F(CarouselTest, HeightFollowsTheOrientation) {
    EXPECT_EQ(sliders->heightForWidth(320), 180);
    // Now wider than tall, the navigator makes the height a constant. The portrait ratio that
    // turns 320 into 180 would give about 562 for a width of 1000.
    nav.resize(1024, 600);
    EXPECT_EQ(sliders->heightForWidth(1000), DashboardSliders::kLandscapeHeight);
}

}  // namespace
}  // namespace app::dashboard_test
