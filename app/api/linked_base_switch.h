#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace app {

class NetworkHelper;

// Points the API at a linked institute's base for one of its courses, and back home.
class LinkedBaseSwitch {
public:
    // Home again: baseUrl from baseUrlAlias, no linked course, no linked database. Nothing
    // happens while baseUrlAlias is empty, nor while a linked course's page is open (the scope
    // below): a restore point reached inside it must not pull the base from under that page.
    static void restoreBaseUrl();

    // The linked context as a scope: entered when a linked course's page opens, left when it
    // closes; leaving the last one restores the home base.
    static void enterLinkedScope();
    static void leaveLinkedScope();
    static int linkedScopeDepth();

    // Switches to the linked institute's base (deciphered first when `isEncrypted`). The home
    // session goes along with every request there, so the base must be https and the home API
    // must vouch for it by handing out that institute's database details for the course; only
    // then are the base, the course id and the database root set, all three together. Any
    // failure leaves the app at its current base and reaches the caller, and so does a switch
    // overtaken by a later one while it waited.
    static QCoro::Task<> setNewBaseUrlForLinkedCourses(NetworkHelper& helper, QString apiUrl,
                                                       QString linkedCourseId, bool isEncrypted = true);

    // https, or plain http to this machine (the loopback sandbox).
    static bool isAcceptableBase(const QString& base);
};

}  // namespace app
