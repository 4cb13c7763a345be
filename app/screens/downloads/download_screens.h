#pragma once

#include <qcoro/qcorotask.h>

#include "app/screens/home/default_home_screen.h"

namespace app {

// What a progress report that reached the home screen refreshes.
class DownloadScreens {
public:
    DownloadScreens() = delete;

    // The refresh of the download holders found from `from`: the lists quietly; or a full load of
    // both and then the tasks; or the tasks alone (not when the downloader has none).
    static QCoro::Task<> refresh(const QObject* from, DefaultHomeScreen::DownloadRefresh what);
};

}  // namespace app
