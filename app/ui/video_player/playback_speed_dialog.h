#pragma once

#include <QString>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace platform {
class Navigator;
}

namespace app {

// The speed choice of the player's controls: one action per speed, a check mark at the one that
// plays now, no title and no cancel button (dismissing chooses nothing).
class PlaybackSpeedDialog {
public:
    PlaybackSpeedDialog() = delete;

    // "0.25", "0.5", "1.0", "2.0": the shortest form with at least one decimal.
    static QString label(double speed);
    static QCoro::Task<std::optional<double>> show(platform::Navigator& navigator, std::vector<double> speeds,
                                                   double selected);
};

}  // namespace app
