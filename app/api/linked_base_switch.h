#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace app {

class NetworkHelper;

// Points the API at a linked institute's base for one of its courses, and back home.
class LinkedBaseSwitch {
public:
    // Home again: baseUrl from baseUrlAlias, no linked course, no linked database. Nothing
    // happens while baseUrlAlias is empty.
    static void restoreBaseUrl();

    // Switches to the linked institute's base (deciphered first when `isEncrypted`). The home
    // session goes along with every request there, so the base must be https and the home API
    // must vouch for it by handing out that institute's database details for the course; only
    // then are the base, the course id and the database root set, all three together. Any
    // failure leaves the app at its current base and reaches the caller.
    static QCoro::Task<> setNewBaseUrlForLinkedCourses(NetworkHelper& helper, QString apiUrl,
                                                       QString linkedCourseId, bool isEncrypted = true);

    // https, or plain http to this machine (the loopback sandbox).
    static bool isAcceptableBase(const QString& base);
};

}  // namespace app
