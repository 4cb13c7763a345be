#pragma once

#include "desktop/tessel/engine/core/timebase.h"

#include <cstdint>

namespace tessel {

// A timed item of the engine's queues: timestamp and duration in units of its time base, the
// byte position of its source packet (-1 when unknown) and its size in bytes.
class ObjectQueueItem {
public:
    virtual ~ObjectQueueItem() = default;

    virtual Timebase timebase() const = 0;

    int64_t timestamp = 0;
    int64_t duration = 0;
    int64_t position = 0;
    int32_t size = 0;
};

// A decoded item, whose time base its decoder sets.
class MEFrame : public ObjectQueueItem {
public:
    Timebase timebase() const override { return m_timebase; }
    void setTimebase(Timebase timebase) { m_timebase = timebase; }

private:
    Timebase m_timebase;
};

}  // namespace tessel
