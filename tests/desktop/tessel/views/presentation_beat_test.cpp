// The beat the on-screen view presents on: deadlines that do not slip, the lead learnt from the
// swaps, and a simulated player thread that shows 30 and 60 fps content through it.

#include "desktop/tessel/views/presentation_beat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

using namespace tessel;

namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(PresentationBeat, DeadlinesStayOnTheRefreshesAndSkipThoseMissed) {
    PresentationBeat beat;
    beat.start(100, kPeriod);
    // Ten minutes of ticks, each a little late: the 36,000th deadline is still exactly on its
    // refresh (a whole-millisecond interval would have slipped by 12 s).
    double deadline = 100;
    for (int n = 1; n <= 36000; ++n) {
        const double next = beat.nextDeadline(deadline + 0.0003);
        EXPECT_GT(next, deadline);
        deadline = next;
    }
    EXPECT_NEAR(deadline, 100 + 36000 * kPeriod, 1e-6);

    // A thread busy for 50 ms comes back to the first refresh it can still draw for, not to the
    // ones it missed.
    const double busyUntil = deadline + 0.050;
    const double next = beat.nextDeadline(busyUntil);
    EXPECT_GE(next, busyUntil + beat.drawingTime());
    EXPECT_LT(next, busyUntil + beat.drawingTime() + kPeriod);
    EXPECT_NEAR(std::remainder(next - 100, kPeriod), 0, 1e-6);
}

TEST(PresentationBeat, LeadIsTheMedianOfTheLastSwapsAndAStallDoesNotMoveIt) {
    PresentationBeat beat;
    beat.start(0, kPeriod);
    EXPECT_EQ(beat.lead(), 0);
    EXPECT_NEAR(beat.drawingTime(), kPeriod / 2, 1e-12);
    double at = 0;
    for (const double latency : {0.006, 0.004, 0.005, 0.2, 0.005, 0.006, 0.004}) {
        beat.swapped(at, at + latency);
        at += kPeriod;
    }
    EXPECT_NEAR(beat.lead(), 0.005, 1e-9);
    // The next choice comes that much and a drawing time before its deadline.
    const double deadline = beat.nextDeadline(at);
    EXPECT_GE(deadline - beat.lead() - beat.drawingTime(), at);

    // Swaps that wait longer than two refreshes are a stall, not a beat to keep.
    for (int i = 0; i < 15; ++i) beat.swapped(0, 0.5);
    EXPECT_NEAR(beat.lead(), 2 * kPeriod, 1e-9);
}

// The player's thread as the view runs it: a tick chooses the frame for its deadline (the frame
// no more than half a refresh early at the time the beat asks for, as the render source's verdict
// on refreshes does, read from a clock that wavers by up to `wobble`) and hands it to the
// renderer; it is presented `lead` before the deadline and reaches the screen a composition time
// later, during which the thread does nothing else (a tick due meanwhile runs late), and the next
// tick is armed a drawing time before that presentation. The frames' times start `phase` after
// the first deadline, as the render source's clock starts at the first frame it hands out.
struct Shown {
    int64_t frame;
    double time;
    double deadline;
    double at;
};

struct Playback {
    double fps;
    double phase;
    double shortestCompose;
    double longestCompose;
    double wobble;
};

std::vector<Shown> simulate(const Playback& run, int ticks) {
    PresentationBeat beat;
    beat.start(0, kPeriod);
    uint32_t noise = 12345;
    const auto random = [&] {
        noise = noise * 1664525 + 1013904223;
        return (noise >> 8) / double(1 << 24);
    };
    double busyUntil = 0;
    double armed = 0;
    int64_t queued = 0;  // the head of the frame queue
    double firstFrameAt = -1;
    std::vector<Shown> shown;
    for (int i = 0; i < ticks; ++i) {
        const double tickAt = std::max(busyUntil, armed - beat.lead() - beat.drawingTime());
        const double deadline = beat.deadlineAt(tickAt);
        if (firstFrameAt < 0) firstFrameAt = deadline + run.phase;
        const double due = firstFrameAt + static_cast<double>(queued) / run.fps;
        const std::optional<double> askAt = beat.askingTime(deadline);
        const double clock = askAt ? *askAt + run.wobble * (2 * random() - 1) : 0;
        if (askAt && due - clock < std::min(0.5 / run.fps, kPeriod / 2)) {
            beat.chose(deadline, run.fps);
            const double compose =
                run.shortestCompose + (run.longestCompose - run.shortestCompose) * random();
            const double presentAt = std::max(tickAt, deadline - beat.lead());
            busyUntil = presentAt + compose;
            beat.swapped(presentAt, busyUntil);
            shown.push_back({queued++, due, deadline, busyUntil});
        }
        armed = beat.nextDeadline(tickAt);
    }
    return shown;
}

TEST(PresentationBeat, EachFrameReachesTheScreenOnceAtTheRefreshNearestItsTime) {
    const Playback runs[] = {
        {60, 0.004, 0.002, 0.012, 0},
        {60, 0.012, 0.002, 0.012, 0},
        {30, 0.004, 0.002, 0.030, 0},
        {30, 0.020, 0.002, 0.030, 0},
        // Frames halfway between two refreshes, read from a clock that wavers by 2 ms.
        {30, kPeriod / 2, 0.002, 0.012, 0.002},
        {60, kPeriod / 2, 0.002, 0.012, 0.002},
    };
    for (const Playback& run : runs) {
        SCOPED_TRACE(testing::Message()
                     << run.fps << " fps, frames " << run.phase * 1000
                     << " ms after a refresh, clock wavering by " << run.wobble * 1000 << " ms");
        const std::vector<Shown> shown = simulate(run, 1200);
        // 20 s of ticks show 20 s of frames, each once, in order, one every 60 / fps refreshes:
        // none dropped, held back or moved to a neighbouring refresh.
        ASSERT_GE(shown.size(), static_cast<size_t>(run.fps * 20) - 2);
        size_t late = 0, uneven = 0;
        for (size_t i = 1; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i].frame, shown[i - 1].frame + 1);
            if (std::abs(shown[i].deadline - shown[i - 1].deadline - 1 / run.fps) > 1e-6) ++uneven;
            // Once the lead is learnt, each picture is on the screen within half a refresh of
            // its time, give or take how far a composition strays from the lead (a median).
            const double spread = run.longestCompose - run.shortestCompose;
            if (i > 20 && std::abs(shown[i].at - shown[i].time) > kPeriod / 2 + spread) ++late;
        }
        EXPECT_EQ(uneven, 0u);
        EXPECT_EQ(late, 0u);
    }
}

}  // namespace
