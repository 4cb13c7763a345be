#pragma once

#include <cstdint>
#include <qcoro/qcorotask.h>

namespace app {

// The app's version as the integer the API's version header carries, read once from the
// package information and kept in FlavorConfig.
class AppVersion {
public:
    // Fills the version when it is still empty and returns it; passes on a failure to read the
    // package information.
    static QCoro::Task<std::int64_t> getAppVersion();
    // The same without waiting; a failure leaves the version empty.
    static void setAppVersion();
};

}  // namespace app
