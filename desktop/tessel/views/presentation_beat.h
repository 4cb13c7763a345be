#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace tessel {

// When the on-screen view shows its pictures: deadlines on the host clock at t0 + n refresh
// periods (not a whole-millisecond interval, which would slip a refresh every second or two), and
// the lead, how long a drawn picture takes from being presented to being swapped to the screen,
// learnt from the swaps. Each frame is chosen for its deadline and drawn half a period before it is
// presented, `lead` before the deadline, so that it reaches the screen at the deadline and is the
// frame due then. Where swaps do not wait for the display (a virtual X server), these deadlines
// are the display's beat; where they do, the wait counts in the lead.
// All times are host seconds; nothing here reads a clock, so it runs on any time line.
class PresentationBeat {
public:
    // Starts the beat at `now`; `period` is the refresh period in seconds.
    void start(double now, double period);
    double period() const { return m_period; }
    // The next deadline whose choice (deadline - lead - drawing time) is not before `now`. A
    // deadline passed while the thread was busy is skipped, not made up for.
    double nextDeadline(double now);
    // The deadline a picture chosen at `now` makes: the one armed for, or for a choice so late
    // that it cannot reach the screen before the next, the last deadline before it can, which the
    // beat moves on to. A late choice thus stays on the beat: choosing for a moment between two
    // refreshes would take a frame early.
    double deadlineAt(double now);
    // The median of the last swaps' latencies, at most two periods (a stall is not a beat).
    double lead() const;
    // What a picture is given to be drawn before it is presented: half a period.
    double drawingTime() const { return m_period / 2; }
    // A picture presented at `presentedAt` reached the screen at `swappedAt`.
    void swapped(double presentedAt, double swappedAt);

    // A frame of a `fps` stream was chosen for `deadline`: the frames keep a cadence of refreshes.
    void chose(double deadline, double fps);
    // The time to ask the frame for at `deadline`; none before the fewest refreshes a frame of
    // the stream lasts. Where the frame rate divides the refresh rate (30 fps on 60 Hz), the
    // deadline the cadence expects asks a quarter period later, for a frame a little further
    // ahead: a clock that wavers by a millisecond around the midpoint of two refreshes then does
    // not move one frame a refresh early and the next a refresh late.
    std::optional<double> askingTime(double deadline) const;

private:
    double m_origin = 0;
    double m_period = 1.0 / 60;
    int64_t m_beat = 0;
    // The last latencies, as a ring.
    std::array<double, 15> m_latencies{};
    size_t m_latencyCount = 0;
    size_t m_nextLatency = 0;
    // The cadence: the deadline of the last frame chosen (NaN for none), the refreshes a frame
    // lasts at least, and whether it lasts exactly that many.
    double m_lastChosen = std::numeric_limits<double>::quiet_NaN();
    int64_t m_fewestRefreshes = 1;
    bool m_whole = false;
};

}  // namespace tessel
