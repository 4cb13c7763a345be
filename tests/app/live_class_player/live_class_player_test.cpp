/*
 * Covers the two live class views, one around the AV player and one over the video player with
 * fake surfaces, as well as the link and live mode they start from. A test builds a model, opens
 * the view by its route or directly, and reads the result from named child widgets and from a
 * presence entry in a cloud store. Presence changes arrive late, so the checks wait for them
 * first. The user is stored before a view is built, and the rewind route shows its view only once
 * a configuration is stored too.
 */
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/base/timer_seam.h"
#include "app/config/configuration_model.h"
#include "app/screens/embedded_player/live_class_layout.h"
#include "app/screens/embedded_player/screen_type.h"
#include "app/screens/live_class_player/live_class_view.h"
#include "app/screens/live_class_player/live_rewind_video_player_widget.h"
#include "app/screens/live_class_player/live_video_player_widget.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/video_player_host.h"
#include "app/flavors/flavor_config.h"
#include "app/ui/video_player/video_player_controller.h"
#include "tests/app/video_player/fake_video_surface.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_class_player_routes.h"
#include "app/screens/system_player/av_player_controller.h"
#include "app/screens/system_player/av_player_widget.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/memory_store.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using testing_support::AppTestEnvironment;

// A path that holds nothing reads as null, which is how the tests see that a presence was removed.
nlohmann::json presenceOf(const char* path) {
    return AppTestEnvironment::cloudStore()->read(platform::DatabasePath::parse(QString::fromUtf8(path)));
}

// The key goes into recordingSchedule and from there into the presence path: c9 gives
// LiveViewData/c9/42. The link is fixed and contains c1 whatever the key, and the id 77 plays no
// part in that path.
LiveVideoPlayerModel liveClass(std::string key, std::string rewind) {
    LiveVideoPlayerModel model;
    model.id = "77";
    model.title = "Optics live";
    model.url = "https://live.example/liveclasses/c1/index.m3u8?token=abc";
    model.recordingSchedule = std::move(key);
    model.liveRewindEnable = std::move(rewind);
    return model;
}

TEST(LiveClassViewTest, TheQueryIsCutOnlyForTheThreeClassStreams) {
    // The cut comes at the first question mark, so "?y=1?z" goes as a whole. The path name has to
    // match in exactly this case: LiveClasses keeps its query, as the recorded path does, and a
    // link without a query comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"https://s.example/liveclasses/1.m3u8?token=a&b=c", "https://s.example/liveclasses/1.m3u8"},
        {"https://s.example/browserliveplay/x?y=1", "https://s.example/browserliveplay/x"},
        {"https://s.example/liveclasslowdelay/x.m3u8?y=1?z", "https://s.example/liveclasslowdelay/x.m3u8"},
        {"https://s.example/liveclasses/1.m3u8", "https://s.example/liveclasses/1.m3u8"},
        {"https://s.example/recorded/1.m3u8?token=a", "https://s.example/recorded/1.m3u8?token=a"},
        {"https://s.example/LiveClasses/1.m3u8?token=a", "https://s.example/LiveClasses/1.m3u8?token=a"},
    };
    for (const auto& [link, played] : cases)
        EXPECT_EQ(LiveClassView::playableLink(QString::fromLatin1(link)), QString::fromLatin1(played))
            << link;
}

class LiveRewindScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimerSeam::setManual(true);
        shell_test::storeSignedInUser();
    }
    // Kept out of SetUp because the first test has to begin with no configuration stored.
    static void storeConfiguration() { LocalRepo::setConfiguration(ConfigurationModel{}); }
};

TEST_F(LiveRewindScreenTest, WaitsForAStoredConfigurationThenShowsTheNoticeAndMarksThePresence) {
    std::unique_ptr<QWidget> waiting(
        screenFor(LiveRewindVideoPlayerRoute{.liveModel = liveClass("c1", "1")}));
    EXPECT_EQ(waiting->findChild<LiveRewindVideoPlayerWidget*>(), nullptr);
    // The first screen goes before the configuration is stored, so the view and the presence
    // checked below can only come from the second.
    waiting.reset();

    storeConfiguration();
    std::unique_ptr<QWidget> screen(screenFor(LiveRewindVideoPlayerRoute{.liveModel = liveClass("c1", "1")}));
    screen->resize(800, 900);
    screen->show();
    auto* view = screen->findChild<LiveRewindVideoPlayerWidget*>();
    ASSERT_NE(view, nullptr);
    // The result of the wait is dropped and the value compared again, so that a failure prints
    // what the store held.
    testing_support::waitUntil([] { return presenceOf("LiveViewData/c1/42") == true; }, 2s);
    EXPECT_EQ(presenceOf("LiveViewData/c1/42"), true);

    auto* notice = screen->findChild<QLabel*>(u"avPlayerNotice"_qs);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(view->player()->url(), u"https://live.example/liveclasses/c1/index.m3u8?token=abc"_qs)
        << "the rewind view keeps the query";
    // Rewind "1" gives a seekable player that is not live; the next test has "0" and expects the
    // reverse.
    EXPECT_TRUE(view->player()->controller().seekEnabled);
    EXPECT_FALSE(view->player()->controller().isLive);
    // The box is 16:9 of the width, and the class panel is under it with its chat.
    auto* box = screen->findChild<QWidget*>(u"livePlayerBox"_qs);
    // A full 800 px of width gives 800 * 9 / 16 = 450 px, just within the box's limit of 460.
    EXPECT_NEAR(view->player()->height(), view->player()->width() * 9.0 / 16.0, 1.0);
    EXPECT_LE(box->height(), 460);
    EXPECT_TRUE(screen->findChild<QWidget*>(u"liveClassPanel"_qs)->isVisible());
    ASSERT_NE(screen->findChild<QWidget*>(u"liveChatOverlay"_qs), nullptr);
    EXPECT_FALSE(screen->findChild<QWidget*>(u"livePollOverlay"_qs)->isVisible());

    // Destroying the screen is what takes the presence back; no other call ends the view.
    screen.reset();
    testing_support::waitUntil([] { return presenceOf("LiveViewData/c1/42").is_null(); }, 2s);
    EXPECT_TRUE(presenceOf("LiveViewData/c1/42").is_null());
    EXPECT_TRUE(PlayerScreen::requests().contains(u"portrait up"_qs));
}

TEST_F(LiveRewindScreenTest, FullScreenDrawsThePollAndWithoutAClassKeyThereIsNoChat) {
    storeConfiguration();
    LiveRewindVideoPlayerWidget view(liveClass("", "0"));
    view.resize(1280, 720);
    view.show();
    EXPECT_EQ(view.findChild<QWidget*>(u"liveChatOverlay"_qs), nullptr);
    EXPECT_FALSE(view.player()->controller().seekEnabled);
    EXPECT_TRUE(view.player()->controller().isLive);
    // The chat could also sit outside the overlay, so each placeholder screen in the view is
    // checked by name.
    for (QObject* part : view.findChildren<PlaceholderScreen*>())
        EXPECT_NE(part->objectName(), u"LiveChats"_qs);

    // The controls' full-screen button is what switches; the player only becomes ready natively.
    view.player()->onPlayerReady();
    // The button belongs to the controls, which exist only after onPlayerReady; without that call
    // the lookup would give null.
    view.findChild<QPushButton*>(u"avFullScreenButton"_qs)->click();
    EXPECT_TRUE(view.isFullScreen());
    EXPECT_TRUE(view.findChild<QWidget*>(u"livePollOverlay"_qs)->isVisible());
    EXPECT_FALSE(view.findChild<QWidget*>(u"liveClassPanel"_qs)->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(view.player()->size(), QSize(1280, 720)) << "the box fills the window";
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The stream variant over the fake video surfaces.
class LiveStreamViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell_test::storeSignedInUser();
        LocalRepo::setConfiguration(ConfigurationModel{});
    }
    // As a member of the fixture, it is there before SetUp runs and outlives the views that a test
    // body creates.
    video_test::FakeSurfaceWorld world;
};

TEST_F(LiveStreamViewTest, PlaysTheCutLinkLoopingWithTheRefererAndMarksThePresence) {
    auto screen =
        std::unique_ptr<QWidget>(screenFor(LiveVideoPlayerRoute{.liveModel = liveClass("c9", "0")}));
    auto* view = screen->findChild<LiveVideoPlayerWidget*>();
    ASSERT_NE(view, nullptr);
    screen->resize(800, 900);
    screen->show();
    world.settle();
    ASSERT_NE(world.last(), nullptr);
    const auto opens = world.last()->callsOf(u"open"_qs);
    ASSERT_EQ(opens.size(), 1u);
    // The link says c1 although the key is c9, because the model's link does not depend on the
    // key. The token is cut off here, while the rewind view above plays the link whole.
    EXPECT_EQ(opens[0].arguments.find(u"url"_qs)->as<QString>(),
              u"https://live.example/liveclasses/c1/index.m3u8"_qs);
    EXPECT_EQ(opens[0].arguments.find(u"headers"_qs)->find(u"Referer"_qs)->as<QString>(),
              FlavorConfig::instance().defaultPlayerReferer);
    EXPECT_TRUE(opens[0].arguments.find(u"looping"_qs)->as<bool>());
    world.advance(200ms);
    EXPECT_TRUE(view->controller()->value().playing) << "plays as soon as it opened";
    EXPECT_EQ(view->settings().progressIndicatorDelay, 6000ms) << "a stall shows its indicator after 6 s";
    EXPECT_EQ(view->host()->settings().progressIndicatorDelay, 6000ms) << "the player component applies it";
    EXPECT_EQ(view->host()->settings().allowPlaybackSpeedChanging, false);
    testing_support::waitUntil([] { return presenceOf("LiveViewData/c9/42") == true; }, 2s);
    EXPECT_EQ(presenceOf("LiveViewData/c9/42"), true);

    // The standard controls over the picture; the poll and the chat only in full screen, which the
    // controls' button switches (the chat only for a class with a key).
    QWidget* area = view->host()->playerArea();
    ASSERT_NE(area->findChild<CustomCupertinoControls*>(), nullptr);
    EXPECT_FALSE(area->findChild<QWidget*>(u"livePollOverlay"_qs)->isVisible());
    // Called on the host, yet the view has to follow: isFullScreen is asked of the view, and the
    // overlays are looked up in the host's player area.
    view->host()->enterFullScreen();
    EXPECT_TRUE(view->isFullScreen());
    EXPECT_TRUE(area->findChild<QWidget*>(u"livePollOverlay"_qs)->isVisible());
    EXPECT_TRUE(area->findChild<QWidget*>(u"liveChatOverlay"_qs)->isVisible());
    view->host()->exitFullScreen();
    EXPECT_FALSE(view->isFullScreen());
    EXPECT_FALSE(area->findChild<QWidget*>(u"livePollOverlay"_qs)->isVisible());

    screen.reset();
    testing_support::waitUntil([] { return presenceOf("LiveViewData/c9/42").is_null(); }, 2s);
    EXPECT_TRUE(presenceOf("LiveViewData/c9/42").is_null());
}

// At a desktop width the picture takes the room the panel leaves it and the panel (with the chat)
// stands beside it; on a phone's width the picture keeps its ratio and the panel is below.
TEST_F(LiveStreamViewTest, ThePanelStandsBesideThePictureAtADesktopWidthAndBelowItOnAPhone) {
    LiveVideoPlayerWidget view(liveClass("c9", "0"));
    view.resize(1280, 800);
    view.show();
    world.settle();
    // The layout may need another turn of the event loop before the positions below are final.
    QCoreApplication::processEvents();
    auto* panel = view.findChild<QWidget*>(u"liveClassPanel"_qs);
    ASSERT_NE(panel, nullptr);
    const QRect picture = view.host()->geometry();
    EXPECT_TRUE(view.page()->panelBeside());
    // QRect::right() is the last column inside the rectangle, x + width - 1, so a panel that
    // starts directly after the picture passes. bottom() below works the same way for the rows.
    EXPECT_GE(panel->x(), picture.right()) << "beside, to the right";
    EXPECT_LE(panel->width(), LiveClassLayout::kPanelMaxWidth);
    EXPECT_GE(picture.width(), 1280 - LiveClassLayout::kPanelMaxWidth);
    EXPECT_GT(picture.height(), 600) << "the picture takes the height below the app bar";

    view.resize(390, 844);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.page()->panelBeside());
    EXPECT_EQ(view.host()->width(), 390);
    // Integer division gives 219 for an exact 219.375, which the tolerance of 2 px covers.
    EXPECT_NEAR(view.host()->height(), 390 * 9 / 16, 2) << "its ratio at the full width";
    EXPECT_GE(panel->y(), view.host()->geometry().bottom()) << "below";
}

TEST_F(LiveStreamViewTest, LiveModeOnlyForZeroNoChatWithoutAKeyAndTheErrorTextShows) {
    // Only the exact text "0" turns live mode on; an empty or absent value counts as not live,
    // just as "1" does.
    const std::pair<std::optional<std::string>, bool> modes[] = {
        {"0", true}, {"1", false}, {"", false}, {std::nullopt, false}};
    for (const auto& [rewind, live] : modes) {
        LiveVideoPlayerModel model = liveClass("c1", "");
        model.liveRewindEnable = rewind;
        EXPECT_EQ(LiveVideoPlayerWidget::settingsFor(model).isLive, live) << rewind.value_or("absent");
    }

    // The failing medium has to be registered before the view opens the same address. Its last
    // field is the text that the error label must show.
    world.setMedia(u"https://cdn.test/down.m3u8"_qs, {0ms, 0, 0, u"Stream not found"_qs});
    LiveVideoPlayerModel model = liveClass("", "1");
    model.url = "https://cdn.test/down.m3u8";
    LiveVideoPlayerWidget view(model);
    view.resize(800, 900);
    view.show();
    world.settle();
    EXPECT_EQ(view.findChild<QWidget*>(u"liveChatOverlay"_qs), nullptr);
    for (QObject* part : view.findChildren<PlaceholderScreen*>())
        EXPECT_NE(part->objectName(), u"LiveChats"_qs);
    ASSERT_NE(view.findChild<QWidget*>(u"livePollOverlay"_qs), nullptr) << "the poll is still there";
    auto* error = view.findChild<QLabel*>(u"livePlayerError"_qs);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), u"Stream not found"_qs);
}

}  // namespace
}  // namespace app
