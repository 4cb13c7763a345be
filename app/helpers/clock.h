#pragma once

#include <QDateTime>
#include <optional>

namespace app {

// The current instant for the date helpers. Tests fix it so relative ages come out the same
// on every run.
class Clock {
public:
    Clock() = delete;

    static QDateTime now();
    static void setFixed(std::optional<QDateTime> instant);
};

}  // namespace app
