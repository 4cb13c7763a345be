/*
 * Decides from two database nodes whether guest access is offered: one is read once and compared
 * with the app's version, the other is listened to. Failures on either path are logged and turned
 * into the "not offered" answer, so callers need no error handling.
 */
#include "app/screens/sign_in/guest_login_switch.h"

#include "app/flavors/package_info.h"
#include "app/firebase/firebase_helper.h"
#include "app/base/logging_helper.h"
#include "app/storage/utility.h"
#include "platform/bloc/error_reporter.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/realtime_database.h"

namespace app {

bool GuestLoginSwitch::versionMatches(const QString& appVersion, const QString& guestVersion) {
    const QString guest = guestVersion.trimmed();
    if (guest.isEmpty() || appVersion.trimmed().isEmpty()) return false;
    if (guest.contains(u'.')) return Utility::compareVersions(appVersion, guest) == 0;
    const std::int64_t code = Utility::versionCodeAsInt(guest);
    // A code of 0 is refused, so a guest version that reads as 0 cannot match an app version that
    // also reads as 0.
    return code != 0 && code == Utility::versionCodeAsInt(appVersion);
}

QCoro::Task<bool> GuestLoginSwitch::getGuestLoginVersion() {
    try {
        const QString appVersion = PackageInfo::fromPlatform().version;
        const platform::DataSnapshot guest = co_await FirebaseHelper().guestVersionNode().get();
        co_return guest.exists() && versionMatches(appVersion, guest.text());
    } catch (...) {
        dLog(u"Guest login version: "_qs + platform::currentExceptionText());
        co_return false;
    }
}

// Both callbacks hold their own copy of onValue, as they outlive this call.
platform::Subscription GuestLoginSwitch::showGuestLoginButton(std::function<void(const QString&)> onValue) {
    return FirebaseHelper().guestLoginNode().onValue(
        [onValue](const platform::DataSnapshot& snapshot) { onValue(snapshot.text()); },
        [onValue](const platform::DatabaseError& error) {
            dLog(u"Guest login switch: "_qs + error.message());
            onValue(QString());
        });
}

}  // namespace app
