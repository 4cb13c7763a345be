/*
 * Decides whether the running build may go on and, if not, replaces the navigator's screens with
 * UpdateScreen. The check reads the published version and the enforcement time one after the
 * other, then leaves the decision to a function that takes the clock as an argument and touches
 * nothing else.
 */
#include "app/screens/firebase/forced_update.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <stdexcept>

#include "app/firebase/firebase_helper.h"
#include "app/screens/firebase/update_screen.h"
#include "app/helpers/clock.h"
#include "app/helpers/page_route.h"
#include "app/storage/utility.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/realtime_database.h"
#include "platform/ui/navigator.h"

namespace app {

bool ForcedUpdate::isUpdateRequired(const QString& runningVersion, const QString& publishedVersion,
                                    const QString& enforceAt, qint64 nowMs) {
    if (publishedVersion.isEmpty()) return false;
    if (Utility::compareVersions(runningVersion, publishedVersion) >= 0) return false;
    bool isInteger = false;
    const qint64 from = enforceAt.trimmed().toLongLong(&isInteger);
    // With "1000" the update is optional at 999 and compulsory at 1000. Text that is no integer,
    // or overflows one, fails the conversion and so grants no delay.
    return !(isInteger && from > 0 && nowMs < from);
}

QString ForcedUpdate::runningVersion() {
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) throw std::runtime_error("the program declared no version");
    return version;
}

QCoro::Task<> ForcedUpdate::checkLatestVersion(QWidget* context) {
    // The widget may be destroyed during either read; the guarded pointer then turns null and the
    // global navigator is used.
    QPointer<QWidget> home = context;
    const QString running = runningVersion();
    const FirebaseHelper database;
    const platform::DataSnapshot published = co_await database.versionNode().get();
    const platform::DataSnapshot enforceAt = co_await database.enforceUpdateAtNode().get();
    if (!isUpdateRequired(running, published.text(), enforceAt.text(), Clock::nowUtc().toMSecsSinceEpoch()))
        co_return;
    QWidget* on = home ? home.data() : platform::Navigator::global();
    moveTo(on, [] { return new UpdateScreen(); }, u"UpdateScreen"_qs, {.clearRoute = true});
}

}  // namespace app
