/*
 * Builds the real dashboard widget over the fixture's state machines and checks which items its
 * column holds, when the social links row shows and what ends up in local storage. Configuration,
 * review mode and test accounts are set before a dashboard is made, and a changed setting is tried
 * on a newly built one. The dashboards within a test share the same state machines and store, so
 * links and states from an earlier one are still there for the next.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "app/screens/dashboard/dashboard.h"
#include "app/screens/dashboard/social_media_widget.h"
#include "tests/app/dashboard/dashboard_fixture.h"

namespace app::dashboard_test {
namespace {

using testing_support::waitUntil;

class DashboardScreenTest : public DashboardTest {
protected:
    void SetUp() override {
        DashboardTest::SetUp();
        // Stores a signed-in user before any dashboard is built; the test button case depends on
        // that user's address.
        LocalRepo::setUserData(cloud_test::CloudTestBackend::session());
    }
    // Shows the widget at a portrait phone size. The caller owns it, while the two state machines
    // are shared and outlive it.
    std::unique_ptr<Dashboard> makeDashboard() {
        auto dashboard = std::make_unique<Dashboard>(bloc, tiles);
        dashboard->resize(390, 844);
        dashboard->show();
        return dashboard;
    }
    // Searches all descendants by type and gives null if the dashboard has no such row.
    SocialMediaWidget* socialRow(Dashboard& dashboard) { return dashboard.findChild<SocialMediaWidget*>(); }
};

TEST_F(DashboardScreenTest, ColumnItemsInAndOutOfReviewMode) {
    storeConfiguration({{"SHOW_SOCIALS_IN_HOME", "1"}});
    {
        // Lives in its own scope, so this dashboard is gone before review mode is switched on.
        auto dashboard = makeDashboard();
        EXPECT_EQ(dashboard->itemNames(),
                  (QStringList{u"DashboardSliders"_qs, u"DashboardTilesBuilder"_qs, u"RecentCourses"_qs,
                               u"Testimonials"_qs, u"SocialMediaWidget"_qs}));
        ASSERT_TRUE(waitUntil([&] { return socialRow(*dashboard)->showsRow(); }));
    }
    flavor->testMode = true;
    auto review = makeDashboard();
    // In review mode the banner takes the place of the sliders and the testimonials drop out; the
    // other three items keep their order.
    EXPECT_EQ(review->itemNames(), (QStringList{u"ReviewBanner"_qs, u"DashboardTilesBuilder"_qs,
                                                u"RecentCourses"_qs, u"SocialMediaWidget"_qs}));
    ASSERT_TRUE(waitFor<SocialMediaDataUpdated>());
    testing_support::spin(std::chrono::milliseconds(200));
    // Being an item of the column is not the same as being visible: the row is listed above, yet
    // it stays hidden although its switch is on.
    EXPECT_FALSE(socialRow(*review)->showsRow());
}

TEST_F(DashboardScreenTest, SocialRowOnlyWhenTheConfigurationSaysSo) {
    storeConfiguration({{"SHOW_SOCIALS_IN_HOME", "0"}});
    auto dashboard = makeDashboard();
    ASSERT_TRUE(waitFor<SocialMediaDataUpdated>());
    // The state has arrived, but the row must also stay hidden afterwards, so it gets time to
    // react wrongly.
    testing_support::spin(std::chrono::milliseconds(200));
    EXPECT_FALSE(LocalRepo::getSocialMediaLinks().empty());  // fetched and stored all the same
    EXPECT_FALSE(socialRow(*dashboard)->showsRow());

    storeConfiguration({{"SHOW_SOCIALS_IN_HOME", "1"}});
    auto shown = makeDashboard();
    ASSERT_TRUE(waitUntil([&] { return socialRow(*shown)->showsRow(); }));
    // The title appears here because links are in the store; the next test has links without
    // stored ones and gets no title.
    EXPECT_TRUE(socialRow(*shown)->showsTitle());
    EXPECT_EQ(socialRow(*shown)->linkCount(), 3);
}

TEST_F(DashboardScreenTest, LinksRowWithoutStoredLinksHasNoTitle) {
    // These links come from the flavor and not from the store: they are enough for a row with one
    // link, but not for a title.
    flavor->socialLinks = {SocialLinkModel::fromJson({{"type", "WEB"}, {"url", "https://velmora.example"}})};
    SocialMediaWidget bare(false, true);
    EXPECT_TRUE(bare.showsRow());
    EXPECT_FALSE(bare.showsTitle());
    EXPECT_EQ(bare.linkCount(), 1);

    flavor->socialLinks.clear();
    SocialMediaWidget none(false, false);
    EXPECT_FALSE(none.showsRow());
}

TEST_F(DashboardScreenTest, TestButtonOnlyForAListedAddress) {
    storeConfiguration({});
    struct Case {
        QStringList accounts;
        bool shown;
    };
    // An empty list and a list without the user's address both hide the button. In the third list
    // the match stands second, so the whole list counts and not just its first entry.
    for (const Case& c :
         {Case{{}, false}, Case{{u"x@y.z"_qs}, false}, Case{{u"x@y.z"_qs, u"a@b.c"_qs}, true}}) {
        SCOPED_TRACE(c.accounts.join(u',').toStdString());
        // Set before the dashboard is built, since the item names are read right after that
        // without waiting.
        flavor->notificationTestAccounts = c.accounts;
        auto dashboard = makeDashboard();
        EXPECT_EQ(dashboard->itemNames().contains(u"TestNotificationButton"_qs), c.shown);
    }
}

TEST_F(DashboardScreenTest, StoresTheThreeLoadedLists) {
    storeConfiguration({});
    // Folder-course categories are refreshed only when some are stored already.
    LocalRepo::setFolderCourseCategories({CourseCategoryData::fromJson({{"id", "0"},
                                                                        {"exam_name", "Stale"},
                                                                        {"exam_category", "stale"},
                                                                        {"exam_logo", ""},
                                                                        {"app_category", "1"},
                                                                        {"sortingparam", "1"},
                                                                        {"enable", "1"},
                                                                        {"gif_display", "0"},
                                                                        {"examslugify", "stale"}})});
    auto dashboard = makeDashboard();
    // One wait covers three independent loads, which may finish in any order. The folder list
    // starts with a single stale entry, so only a size above 1 proves that it was refreshed.
    ASSERT_TRUE(waitUntil([] {
        return !LocalRepo::getCourseCategories().empty() && LocalRepo::getQuizUniqueExam().size() == 2 &&
               LocalRepo::getFolderCourseCategories().size() > 1;
    }));
    // A missing "exam" key yields the empty default, which fails the comparison instead of
    // throwing.
    EXPECT_EQ(LocalRepo::getQuizUniqueExam().at(0).value("exam", ""), "SSC");
}

}  // namespace
}  // namespace app::dashboard_test
