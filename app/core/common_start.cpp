#include "app/core/common_start.h"

#include "app/firebase/firebase_helper.h"
#include "platform/bloc/fire_and_forget.h"

#include "app/api/network_helper.h"
#include "app/core/errors/error_hooks.h"
#include "app/core/errors/crash_reporter.h"
#include "app/core/quilo.h"
#include "app/core/session_screens.h"
#include "app/firebase/cloud_crash_reporter.h"
#include "app/firebase/cloud_services.h"
#include "app/base/logging_helper.h"
#include "platform/bloc/error_reporter.h"

#include <QCoreApplication>

namespace app {
namespace {
bool cloudStarted = false;
// Long enough for the login record's on-disconnect write on a slow link, short enough that a
// quit never seems to hang.
constexpr std::chrono::milliseconds kQuitOfflineWait{3000};

// The cloud backend needs the institute's database address.
void startOwnCloud() {
    const auto& services = CloudServices::instance();
    if (!services.options().databaseUrl.isValid() || services.options().databaseUrl.isEmpty())
        throw std::runtime_error("no realtime-database address is configured");
}
}  // namespace

bool CommonStart::cloudAvailable() { return cloudStarted; }

QWidget* CommonStart::mainCommon(Options options) {
    // Hooks and their reporter first, so that a failing cloud start is reported too.
    CrashReporter::install(options.crashReporter ? std::move(options.crashReporter)
                                                 : std::make_shared<CloudCrashReporter>());
    ErrorHooks::install();
    try {
        (options.startCloud ? options.startCloud : std::function<void()>(&startOwnCloud))();
        cloudStarted = true;
    } catch (...) {
        cloudStarted = false;
        // The app goes on without cloud features rather than leaving a blank window.
        platform::reportError(u"cloud backend"_qs, u"could not start, running without cloud features: "_qs +
                                                       platform::currentExceptionText());
    }
    // The database's on-disconnect writes are made only by a connection that ends on purpose.
    static bool offlineAtQuit = false;
    if (!offlineAtQuit && QCoreApplication::instance()) {
        offlineAtQuit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { CloudServices::instance().goOffline(kQuitOfflineWait); });
    }
    installSessionScreens();
    auto* root = new Quilo(std::make_shared<NetworkHelper>());
    // A run that ended without leaving its live classes left the student present in them. The
    // stored note is read after the first frame: the preferences' database is not needed before.
    if (cloudStarted)
        QObject::connect(
            root, &Quilo::firstFrame, root,
            [] { platform::fireAndForget(FirebaseHelper::removeStalePresence(), u"stale live presence"_qs); },
            Qt::SingleShotConnection);
    return root;
}

}  // namespace app
