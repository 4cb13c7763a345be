#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <variant>

#include "app/blocs/test_run/quilo_timer.h"
#include "app/models/test_omr/test_omr_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class OmrTestBloc;

struct StartTimer {
    // Where the shown question is read from; may be null.
    std::weak_ptr<const OmrTestBloc> omr;
    bool resume = false;
    std::shared_ptr<TestOmrModel> record;
    bool operator==(const StartTimer& other) const {
        return resume == other.resume && record == other.record && !omr.owner_before(other.omr) &&
               !other.omr.owner_before(omr);
    }
};
struct UpdateTestTime {
    std::int64_t tick = 0;
    bool operator==(const UpdateTestTime&) const = default;
};
struct StopTimer {
    bool operator==(const StopTimer&) const = default;
};
using OmrTestTimerEvent = std::variant<StartTimer, UpdateTestTime, StopTimer>;

struct OmrTestTimerInitial {
    bool operator==(const OmrTestTimerInitial&) const = default;
};
struct TimeUpdated {
    std::int64_t remaining = 0;
    bool operator==(const TimeUpdated&) const = default;
};
struct TimeOver {
    bool operator==(const TimeOver&) const = default;
};
struct TimeReset {
    bool operator==(const TimeReset&) const = default;
};
using OmrTestTimerState = std::variant<OmrTestTimerInitial, TimeUpdated, TimeOver, TimeReset>;

// The countdown of an OMR attempt: one tick a second stores the attempt with its remaining
// seconds and counts a second for the question on screen; below one second the time is over.
class OmrTestTimerBloc : public platform::Bloc<OmrTestTimerEvent, OmrTestTimerState> {
public:
    // `clock` is the ticker's monotonic clock (a hand-moved one in tests, with `poll`).
    explicit OmrTestTimerBloc(QuiloTimer::Clock clock = QuiloTimer::steadyClock());
    ~OmrTestTimerBloc() override;

    // The whole seconds question `index` has been on screen in this opening; 0 when none.
    std::int64_t secondsOf(std::size_t index) const;
    // Emptied by the question paper each time it opens.
    void clearQuestionSeconds() { m_seconds.clear(); }
    bool isTiming() const { return m_record != nullptr; }
    // Lets the ticker report the seconds its clock reached (tests with a hand-moved clock).
    void poll();

private:
    QCoro::Task<> updateTestTime(UpdateTestTime event, Emit emit);
    void stop();

    QuiloTimer::Clock m_clock;
    std::unique_ptr<QuiloTimer> m_ticker;
    std::shared_ptr<TestOmrModel> m_record;
    std::weak_ptr<const OmrTestBloc> m_omr;
    bool m_resume = false;
    std::int64_t m_lastTick = 0;
    std::map<std::size_t, std::int64_t> m_seconds;
};

}  // namespace app
