#pragma once

#include "app/core/errors/error_details.h"

namespace app {

// The two error hooks of the app: failures of components (the framework hook) and failures no
// caller receives, from state-machine handlers and tasks started without waiting (the platform
// hook). Both report to crash reporting as fatal. The common start installs both at once, so no
// early failure goes unreported.
class ErrorHooks {
public:
    static void install();
    static bool installed();

    static void reportFrameworkError(const ErrorDetails& details);
    static void reportUncaughtError(const QString& where, const QString& message);
};

}  // namespace app
