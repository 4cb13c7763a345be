/*
 * Runs the shorts screen as real widgets over fake video surfaces and the sandbox server. The
 * fixture puts a host widget under a provider of the screen's state machine. A test stores a
 * configuration, sets the get/shorts answer and calls open(), which returns once the reply's
 * component is there. Playback, page turns and the tap badge are then stepped with world.advance()
 * and read back through the pager, its pages and the page controller.
 */
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "app/blocs/shorts/video_shorts_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/shorts/shorts_page_controller.h"
#include "app/screens/shorts/shorts_pager.h"
#include "app/screens/shorts/shorts_player.h"
#include "app/screens/shorts/video_shorts.h"
#include "app/screens/route_from_data.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/video_player/video_player_controller.h"
#include "platform/bloc/bloc_provider.h"
#include "tests/app/player/player_fixture.h"
#include "tests/app/support/ui_events.h"
#include "tests/app/video_player/fake_video_surface.h"

namespace app::player_test {
namespace {

using namespace std::chrono_literals;
using video_test::FakeSurfaceWorld;
using video_test::FakeVideoSurface;

Json shortsReply(const std::vector<Json>& items) {
    return {{"status", 200}, {"message", "ok"}, {"data", items}, {"total", items.size()}};
}
Json aShort(const char* id, const char* link) { return {{"id", id}, {"video_url", link}}; }

// The shorts screen under a provider of its state machine, over the fake video surfaces.
class VideoShortsTest : public PlayerTest {
protected:
    // The base set-up runs first, and the host gets its size here because open() gives the screen
    // the size of the host.
    void SetUp() override {
        PlayerTest::SetUp();
        provider = new platform::BlocProvider(&host);
        provider->provide<VideoShortsBloc>([this] { return std::make_shared<VideoShortsBloc>(network); });
        host.resize(450, 800);
        host.show();
    }
    // Goes through the JSON form so that a single member can be set. Without a referer the data
    // stays that of a default configuration.
    void storeConfiguration(std::optional<std::string> referer) {
        Json data = ConfigurationModel{}.toJson();
        if (referer) data["basic"]["PLAYER_REFERAL_CODE"] = *referer;
        LocalRepo::setConfiguration(ConfigurationModel::fromJson(data));
        flavor->remoteAppConfig = nullptr;  // read the stored copy again
    }
    void answer(const Json& reply) {
        server.addRoute("GET", "get/shorts", sandbox::SandboxResponse::json(reply));
    }
    // Opens the screen and waits for the list's answer.
    VideoShorts* open() {
        // The host owns both the controller and the screen. A second open() points pages at the
        // new controller, so it always belongs to the screen opened last.
        pages = new ShortsPageController(0, &host);
        auto* screen = new VideoShorts(pages, &host);
        screen->resize(host.size());
        screen->show();
        // Exactly one request is expected, so a test that opens a second screen must clear the
        // request log first. Otherwise the count reaches two and the wait runs out.
        testing_support::waitUntil([&] { return requestsTo("get/shorts").size() == 1 && settled(*screen); },
                                   5s);
        world.settle();
        return screen;
    }
    static bool settled(const VideoShorts& screen) {
        // One of these three exists once the reply is handled: the empty notice, the failure view
        // or the area for the list. Before that none is found.
        return screen.findChild<NoData*>() || screen.findChild<LoadFailureView*>() ||
               screen.findChild<QWidget*>(u"shortsArea"_qs);
    }
    // Null has two meanings: the screen has no pager, or the pager does not hold that page now, as
    // with one already scrolled away.
    ShortsPlayer* page(VideoShorts& screen, int index) {
        auto* pager = screen.findChild<ShortsPager*>();
        return pager ? pager->pageAt(index) : nullptr;
    }

    // Declared before the host, so it is destroyed after the host and the widgets in it that play
    // on its surfaces.
    FakeSurfaceWorld world;
    QWidget host;
    platform::BlocProvider* provider = nullptr;
    ShortsPageController* pages = nullptr;
};

TEST_F(VideoShortsTest, EachAnswerShowsItsComponentAndTheListIsAskedForOncePerOpening) {
    storeConfiguration(std::nullopt);
    answer({{"status", 200}, {"message", "ok"}});
    VideoShorts* none = open();
    ASSERT_NE(none->findChild<NoData*>(), nullptr) << "a reply without \"data\"";
    EXPECT_EQ(none->findChild<NoData*>()->message(), u"No Shorts"_qs);
    none->resize(900, 600);
    world.settle();
    EXPECT_EQ(requestsTo("get/shorts").size(), 1u) << "a resize asks for nothing";
    delete none;

    server.clearRequests();
    // The id is a number where a text is expected, which makes the whole reply unreadable.
    answer({{"status", 200}, {"data", Json::array({{{"id", 3}}})}});
    VideoShorts* broken = open();
    EXPECT_NE(broken->findChild<LoadFailureView*>(), nullptr) << "an unreadable reply";
    delete broken;

    server.clearRequests();
    // Both steps are needed: a configuration still held in the flavor would be used even with the
    // store emptied.
    LocalRepo::sharedPreferences().clear();
    flavor->remoteAppConfig = nullptr;
    answer(shortsReply({aShort("1", "https://cdn.test/1.m3u8")}));
    VideoShorts* waiting = open();
    // The list has arrived by now, as the area exists; only the configuration holds the pager
    // back.
    EXPECT_EQ(waiting->findChild<ShortsPager*>(), nullptr)
        << "no stored configuration: the area keeps loading";
    EXPECT_NE(waiting->findChild<QWidget*>(u"shortsArea"_qs)->findChild<Loading*>(), nullptr);
}

TEST_F(VideoShortsTest, EveryVideoRequestCarriesTheReferer) {
    const std::pair<std::optional<std::string>, QString> cases[] = {
        {std::nullopt, FlavorConfig::instance().defaultPlayerReferer},
        {"https://institute.example/", u"https://institute.example/"_qs},
    };
    // With an empty default the first case would compare blank with blank and show nothing.
    ASSERT_FALSE(FlavorConfig::instance().defaultPlayerReferer.isEmpty());
    answer(shortsReply({aShort("1", "https://cdn.test/1.m3u8")}));
    for (const auto& [code, referer] : cases) {
        storeConfiguration(code);
        server.clearRequests();
        // Owned here so that each screen is gone before the next case opens its own; a deleted
        // child leaves its host by itself.
        std::unique_ptr<VideoShorts> screen(open());
        ASSERT_NE(page(*screen, 0), nullptr);
        const auto opens = world.last()->callsOf(u"open"_qs);
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(opens[0].arguments.find(u"url"_qs)->as<QString>(), u"https://cdn.test/1.m3u8"_qs);
        EXPECT_EQ(opens[0].arguments.find(u"headers"_qs)->find(u"Referer"_qs)->as<QString>(), referer);
    }
}

// The first video lasts 20 s, so the turn is due at 20,000 - 300 = 19,700 ms. At 19,600 nothing
// moves, 100 ms later the turn runs, 450 ms into it the page is still 0, and the last 50 ms
// complete the 500.
TEST_F(VideoShortsTest, AShortTurnsToTheNextPage300MsBeforeItsEndOver500Ms) {
    storeConfiguration(std::nullopt);
    world.setMedia(u"https://cdn.test/1.m3u8"_qs, {20'000ms, 720, 1280, {}});
    world.setMedia(u"https://cdn.test/2.m3u8"_qs, {5'000ms, 720, 1280, {}});
    answer(shortsReply({aShort("1", "https://cdn.test/1.m3u8"), aShort("2", "https://cdn.test/2.m3u8")}));
    VideoShorts* screen = open();
    ShortsPlayer* first = page(*screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->initialized());
    EXPECT_TRUE(first->controller()->value().playing) << "plays at once";
    // A guarded pointer, because the surface may be deleted together with its page; the check
    // below accepts a deleted surface as well as a disposed one.
    QPointer<FakeVideoSurface> firstSurface = world.last();

    world.advance(19'600ms);
    EXPECT_FALSE(pages->isTurning());
    world.advance(100ms);  // 19.7 s
    EXPECT_TRUE(pages->isTurning());
    world.advance(450ms);
    EXPECT_EQ(pages->page(), 0) << "still turning";
    EXPECT_GT(pages->offset(), 0.9) << "decelerating: most of the way early";
    world.advance(50ms);
    EXPECT_EQ(pages->page(), 1);
    EXPECT_DOUBLE_EQ(pages->offset(), 1.0);
    EXPECT_EQ(page(*screen, 0), nullptr) << "the page that left is released";
    world.settle();
    EXPECT_TRUE(!firstSurface || firstSurface->disposed()) << "its video is closed";
    ASSERT_NE(page(*screen, 1), nullptr);
    EXPECT_EQ(world.last()->openedUrl(), u"https://cdn.test/2.m3u8"_qs);

    // Six seconds go past the end of this 5 s video, and there is no third page to turn to.
    world.advance(6s);  // the last page ends where it is
    EXPECT_EQ(pages->page(), 1);
    EXPECT_FALSE(pages->isTurning());
}

// The badge's progress is sampled after each tap at 300 ms (half way in), 900 ms (full), 1500 ms
// (half way out), 1790 ms (still shown) and 1810 ms (gone).
TEST_F(VideoShortsTest, ATapPausesOrResumesWithABadgeGone1800MsLater) {
    storeConfiguration(std::nullopt);
    answer(shortsReply({aShort("1", "https://cdn.test/1.m3u8")}));
    VideoShorts* screen = open();
    ShortsPlayer* short1 = page(*screen, 0);
    ASSERT_NE(short1, nullptr);
    // The order matters: the short plays from the start, so the first tap pauses it and the second
    // resumes it.
    for (const bool pausing : {true, false}) {
        SCOPED_TRACE(pausing ? "pausing" : "resuming");
        clickWidget(short1);
        EXPECT_EQ(short1->isPlaying(), !pausing);
        EXPECT_EQ(short1->controller()->value().playing, !pausing);
        EXPECT_TRUE(short1->showBadge());
        world.advance(300ms, 10ms);
        EXPECT_NEAR(short1->badgeProgress(), 0.5, 0.05) << "growing and fading in";
        world.advance(600ms, 10ms);
        EXPECT_DOUBLE_EQ(short1->badgeProgress(), 1.0) << "held";
        world.advance(600ms, 10ms);
        EXPECT_NEAR(short1->badgeProgress(), 0.5, 0.05) << "fading out";
        world.advance(290ms, 10ms);
        EXPECT_TRUE(short1->showBadge());
        world.advance(20ms, 10ms);
        EXPECT_FALSE(short1->showBadge());
        EXPECT_EQ(short1->isPlaying(), !pausing) << "the surface's reports agree";
    }
}

TEST_F(VideoShortsTest, AShortWithoutALinkKeepsItsIndicatorAndThePagerStillMoves) {
    storeConfiguration(std::nullopt);
    // The first item has an id and no video_url, so its page has nothing to open, and the media
    // set for an empty address carries an error text.
    answer(shortsReply({{{"id", "1"}}, aShort("2", "https://cdn.test/2.m3u8")}));
    world.setMedia(QString(), {60'000ms, 0, 0, u"No link"_qs});
    VideoShorts* screen = open();
    ShortsPlayer* broken = page(*screen, 0);
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->initialized());
    EXPECT_TRUE(broken->findChild<Loading*>()->isVisible());

    auto* pager = screen->findChild<ShortsPager*>();
    // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user, and here
    // it must move the pager on by one page.
    QWheelEvent swipe(QPointF(10, 10), pager->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pager, &swipe);
    world.advance(400ms);
    EXPECT_EQ(pages->page(), 1);
    ASSERT_NE(page(*screen, 1), nullptr);
    EXPECT_TRUE(page(*screen, 1)->initialized());
}

TEST_F(VideoShortsTest, HomeOpensTheRealScreenByName) {
    // make() is given no parent, so the screen does not stand under the host, and the provider is
    // made the root before the screen is built.
    provider->makeRoot();
    std::unique_ptr<QWidget> screen(
        app::routeOf(ScreenTarget{u"VideoShorts"_qs, {{u"initialPage"_qs, 0}}}).make());
    auto* shorts = qobject_cast<VideoShorts*>(screen.get());
    ASSERT_NE(shorts, nullptr);
    EXPECT_EQ(shorts->pageController()->page(), 0);
}

}  // namespace
}  // namespace app::player_test
