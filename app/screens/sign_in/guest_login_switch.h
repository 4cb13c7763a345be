#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

#include "platform/bloc/subscription.h"

namespace app {

// Where the institute offers guest access, in its realtime database under "data" / "ios":
// "guest_version" names the one app version that offers it, and "guest_login" switches it on
// ("1") or off.
class GuestLoginSwitch {
public:
    GuestLoginSwitch() = delete;

    // Whether this app's version is the one the database names; false when it names none or
    // either version cannot be read.
    static QCoro::Task<bool> getGuestLoginVersion();
    // Calls `onValue` with the switch's text form ("" when absent) now and at every change,
    // until the subscription ends. A failed listen calls it with "" (off).
    static platform::Subscription showGuestLoginButton(std::function<void(const QString&)> onValue);

    // A dotted version matches field by field ("1.2.10" is not "12.1.0"); a plain number
    // matches the app's version with its dots removed ("105" is "1.0.5").
    static bool versionMatches(const QString& appVersion, const QString& guestVersion);
};

}  // namespace app
