/*
 * Drives the controller against a fake surface and checks both ends: what the controller's value
 * says and which calls reached the surface. The controller changes part of its value at once and
 * takes the rest from the surface's reports, so the tests settle or advance the manual clock
 * before they read what was reported. Opens are told apart by the id sent with them, and the tests
 * of replaced, failed and disposed opens check that a late answer or report changes nothing it
 * shouldn't.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/ui/video_player/video_player_controller.h"
#include "tests/app/video_player/fake_video_surface.h"
#include "tests/support/test_helpers.h"

namespace app::video_test {
namespace {

using namespace std::chrono_literals;
using platform::EncodableValue;

class VideoPlayerControllerTest : public ::testing::Test {
protected:
    FakeSurfaceWorld world;
};

TEST_F(VideoPlayerControllerTest, OpensWithHeadersStartAndLoopingThenFollowsTheSurfaceReports) {
    world.setMedia(u"https://cdn.test/a.m3u8"_qs, {20'000ms, 1920, 1080, {}});
    VideoPlayerController controller(VideoPlayerController::network(
        u"https://cdn.test/a.m3u8"_qs, {{u"Referer"_qs, u"https://ref.test/"_qs}}));
    ASSERT_NE(controller.surface(), nullptr);
    testing_support::await(controller.initialize(5000ms, true));
    FakeVideoSurface* surface = world.last();
    ASSERT_NE(surface, nullptr);

    const auto opens = surface->callsOf(u"open"_qs);
    ASSERT_EQ(opens.size(), 1u);
    const EncodableValue& args = opens[0].arguments;
    EXPECT_EQ(args.find(u"url"_qs)->as<QString>(), u"https://cdn.test/a.m3u8"_qs);
    EXPECT_EQ(args.find(u"headers"_qs)->find(u"Referer"_qs)->as<QString>(), u"https://ref.test/"_qs);
    EXPECT_EQ(args.find(u"start"_qs)->as<std::int64_t>(), 5000);
    EXPECT_TRUE(args.find(u"looping"_qs)->as<bool>());

    // The wait above ends with the answer to the open; the report with the duration and size is
    // sent after it.
    world.settle();
    EXPECT_TRUE(controller.value().initialized);
    EXPECT_EQ(controller.value().duration, 20'000ms);
    EXPECT_EQ(controller.value().width, 1920);

    QSignalSpy changes(&controller, &VideoPlayerController::valueChanged);
    controller.play();
    EXPECT_TRUE(controller.value().playing);  // at once, before the surface answers
    // At normal speed, 1000 ms holds ten ticks of 100 ms, so the playhead goes from the start at
    // 5000 to 6000. Each tick also sends a report, hence at least ten changes.
    world.advance(1000ms);
    EXPECT_EQ(controller.value().position, 6000ms);
    EXPECT_GE(changes.count(), 10);

    controller.setPlaybackSpeed(2.0);
    controller.setVolume(1.7);  // held to 0..1
    // Five ticks at double speed add 200 ms each: 6000 becomes 7000.
    world.advance(500ms);
    EXPECT_EQ(controller.value().position, 7000ms);
    EXPECT_DOUBLE_EQ(surface->volume(), 1.0);
    EXPECT_DOUBLE_EQ(controller.value().speed, 2.0);

    // Both seeks are read back before any event runs, so the limits of 0 and the duration are the
    // controller's own, not the surface's.
    controller.seekTo(-3s);
    EXPECT_EQ(controller.value().position, 0ms);
    controller.seekTo(90s);
    EXPECT_EQ(controller.value().position, 20'000ms);
    world.settle();
    // The surface was sent the limited 20000, not the 90000 asked for. Its own clamp would
    // otherwise hide the difference.
    EXPECT_EQ(surface->callsOf(u"seek"_qs).back().arguments.find(u"position"_qs)->as<std::int64_t>(), 20'000);
}

TEST_F(VideoPlayerControllerTest, AFailedOpenThrowsTheSurfaceTextAndCarriesItInTheValue) {
    world.setMedia(u"/gone.mp4"_qs, {1s, 0, 0, u"No such file"_qs});
    VideoPlayerController controller(VideoPlayerController::file(u"/gone.mp4"_qs));
    // Caught by hand, because EXPECT_THROW would check the type but not the text. The same text
    // also has to arrive in the value.
    try {
        testing_support::await(controller.initialize());
        FAIL() << "the open should fail";
    } catch (const VideoPlayerException& error) {
        EXPECT_STREQ(error.what(), "No such file");
    }
    EXPECT_EQ(controller.value().error, u"No such file"_qs);
    EXPECT_FALSE(controller.value().initialized);
}

TEST_F(VideoPlayerControllerTest, WithoutASurfaceTheOpenFailsInsteadOfWaiting) {
    platform::PlatformViewRegistry empty;
    // AppHost holds a pointer to this context, so swapping the registry changes what a controller
    // made afterwards finds.
    world.context.views = &empty;
    VideoPlayerController controller(VideoPlayerController::network(u"https://cdn.test/b.mp4"_qs));
    EXPECT_THROW(testing_support::await(controller.initialize()), VideoPlayerException);
    EXPECT_TRUE(controller.value().hasError());
    // `empty` is destroyed when the test body ends, before the world, so the context must not keep
    // pointing at it.
    world.context.views = &world.views;
}

TEST_F(VideoPlayerControllerTest, TwoPlayersNeverHearEachOther) {
    VideoPlayerController first(VideoPlayerController::network(u"https://cdn.test/1.mp4"_qs));
    VideoPlayerController second(VideoPlayerController::network(u"https://cdn.test/2.mp4"_qs));
    testing_support::await(first.initialize());
    testing_support::await(second.initialize());
    first.play();
    // Both clocks move, but the second surface was never told to play. The view id in the channel
    // name keeps their reports apart.
    world.advance(1000ms);
    EXPECT_EQ(first.value().position, 1000ms);
    EXPECT_EQ(second.value().position, 0ms);
    EXPECT_FALSE(second.value().playing);
}

// Another source on the same surface: the video it replaces is no longer heard, neither its
// reports still on their way nor the answer to its open, which returns without a word; the value
// starts afresh but for playing as asked. A failed open of a later source is reported as such.
TEST_F(VideoPlayerControllerTest, AnotherSourceOpensOnTheSameSurfaceAndTheReplacedVideoIsNoLongerHeard) {
    const QString slow = u"https://cdn.test/slow.m3u8"_qs;
    const QString low = u"https://cdn.test/low.m3u8"_qs;
    const QString gone = u"https://cdn.test/gone.m3u8"_qs;
    FakeMedia opening{20'000ms, 640, 360, {}};
    // Held back so that the first open is still waiting when its source is replaced.
    opening.answersOpen = false;
    world.setMedia(slow, opening);
    world.setMedia(low, {20'000ms, 320, 180, {}});
    world.setMedia(gone, {1s, 0, 0, u"Not found"_qs});
    VideoPlayerController controller(VideoPlayerController::network(slow));
    // Kept without waiting: its answer comes only when the next open replaces it, so waiting here
    // would block the test.
    QCoro::Task<> replaced = controller.initialize();
    controller.play();
    world.settle();
    FakeVideoSurface* surface = world.last();
    ASSERT_NE(surface, nullptr);
    QWidget* shown = controller.surface();

    controller.replaceSource(VideoPlayerController::network(low));
    EXPECT_FALSE(controller.value().initialized);
    EXPECT_TRUE(controller.value().playing);
    // This open makes the fake answer the first one with the SUPERSEDED error. The first task must
    // still end quietly on the next line, since an exception there would fail the test.
    testing_support::await(controller.initialize(3000ms));
    testing_support::await(std::move(replaced));
    EXPECT_EQ(controller.surface(), shown);
    // One surface, the same object as before: the new source didn't make a second view.
    EXPECT_EQ(world.surfaces(), std::vector<FakeVideoSurface*>{surface});
    const std::vector<platform::MethodCall> opens = surface->callsOf(u"open"_qs);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].arguments.find(u"url"_qs)->as<QString>(), low);
    EXPECT_EQ(opens[1].arguments.find(u"start"_qs)->as<std::int64_t>(), 3000);
    const std::int64_t oldId = opens[0].arguments.find(u"id"_qs)->as<std::int64_t>();
    EXPECT_NE(opens[1].arguments.find(u"id"_qs)->as<std::int64_t>(), oldId);
    world.settle();
    EXPECT_TRUE(controller.value().initialized);
    EXPECT_EQ(controller.value().width, 320);
    EXPECT_TRUE(controller.value().error.isEmpty()) << "the replaced open's answer was not heard";
    // The clock hasn't moved since the open at 3 s, so a position of 15 s could come only from
    // this report under the old id.
    surface->reportAsOpen(oldId, 15s);
    world.settle();
    EXPECT_LT(controller.value().position, 15s);
    EXPECT_EQ(controller.value().width, 320);

    controller.replaceSource(VideoPlayerController::network(gone));
    try {
        testing_support::await(controller.initialize());
        FAIL() << "the open should fail";
    } catch (const VideoPlayerException& error) {
        EXPECT_STREQ(error.what(), "Not found");
    }
    world.settle();
    EXPECT_EQ(controller.value().error, u"Not found"_qs);
    EXPECT_FALSE(controller.value().initialized);
    // The wish to play survives a change of source, as checked above, but not a failed open.
    EXPECT_FALSE(controller.value().playing);
}

TEST_F(VideoPlayerControllerTest, DisposeWhileOpeningClosesTheSurfaceAndLaterCallsDoNothing) {
    auto controller =
        std::make_unique<VideoPlayerController>(VideoPlayerController::network(u"https://cdn.test/c.mp4"_qs));
    auto task = controller->initialize();
    // Disposed while the open is still under way; waiting for the task below must then end without
    // an exception.
    controller->dispose();
    EXPECT_EQ(controller->surface(), nullptr);
    controller->play();
    testing_support::await(std::move(task));
    world.settle();
    EXPECT_FALSE(controller->value().initialized);
    EXPECT_FALSE(controller->value().playing);
    // Destroying a controller that was already disposed must be harmless too; settling runs
    // whatever that leaves queued while the world still exists.
    controller.reset();
    world.settle();
}

}  // namespace
}  // namespace app::video_test
