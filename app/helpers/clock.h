#pragma once

#include <QDateTime>
#include <optional>

namespace app {

// The current instant for the date helpers. Tests fix it so relative ages come out the same
// on every run.
class Clock {
public:
    Clock() = delete;

    // In local time, for what shows or counts local dates.
    static QDateTime now();
    // In UTC, for what only compares instants: it needs no look-up of the local time zone.
    static QDateTime nowUtc();
    static void setFixed(std::optional<QDateTime> instant);
};

}  // namespace app
