#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app {

class UserLoginWatch;

// The session's services on the cloud backend: the single-device watch, the cloud sign-in with
// the API's custom token, the crash-reporting user, and their end with the session. The home
// screen starts the first three at its start, without waiting (platform::fireAndForget).
class CloudSession {
public:
    CloudSession() = delete;

    // Where the custom token of the cloud sign-in comes from; none (the default) asks the API
    // (NetworkHelper::getFirebaseAuthToken, GET "auth/getFirebaseLoginToken").
    using TokenSource = std::function<QCoro::Task<QString>()>;
    static void setTokenSource(TokenSource source);

    // Watches the stored user's login node for a sign-in on another device; that ends the session
    // here: the stored data is cleared (downloads kept when the server configuration says "0" for
    // removing them) and the cloud user signed out: the same end as a logout
    // (SessionLifecycle::endSession); then `onEnded` of the latest call is told, for the screen to
    // show it. One watch per session: a further call for the same user keeps the watch, one for
    // another user replaces it. Nothing without stored user data. The cloud user is signed in
    // first (ensureSignedIn): the database may answer a watch only to a signed-in user.
    using EndedElsewhere = std::function<void()>;
    static QCoro::Task<> manageUserLogin(EndedElsewhere onEnded);
    // Signs in to the cloud backend with the API's custom token and returns once the cloud user is
    // signed in, unless one is already. A call while a sign-in is under way waits for that one.
    static QCoro::Task<> firebaseLogin();
    // firebaseLogin when a cloud sign-in service is configured; without one the database is open
    // and there is nobody to sign in.
    static QCoro::Task<> ensureSignedIn();
    // Signs the cloud user in, then writes this device's id to the user's login record, in that
    // order. Returns when both are done, or once `recordWait()` has passed with them still under
    // way: a slow or unreachable sign-in service never holds a sign-in for its full time. Past the
    // wait they go on in the background and, should they fail there, are tried again a few times
    // while the same user stays signed in; the device watch (manageUserLogin) starts only once they
    // have ended, so it never reads an older device's record as a sign-in elsewhere. A failure
    // within the wait is raised.
    static QCoro::Task<> recordLogin(QString userId);
    // How long a sign-in waits for recordLogin, and the pause before its first retry in the
    // background (each later one waits twice as long). Defaults: 4 s and 2 s.
    static void setRecordTiming(std::chrono::milliseconds wait, std::chrono::milliseconds firstRetry);
    static std::chrono::milliseconds recordWait();

    // Crash reports carry the stored user id from now on. Never fails.
    static QCoro::Task<> setCrashlyticsUser();
    // This platform asks for no notification permission and registers no push token.
    static QCoro::Task<> requestAndRegisterNotification();

    // Ends the cloud side of the session: cancels the device watch, unsubscribes every stored
    // topic list and the main topic (in the background) and signs the cloud user out. Call it
    // at every session end (logout, session expiry) BEFORE LocalRepo::clearData, which forgets
    // the topic lists: main.firebaseLogout() is
    //     CloudSession::endSession();
    // Safe to call when nothing is running; the device watch calls it itself.
    static void endSession();

    // The current device watch, or null (for tests and diagnostics).
    static const UserLoginWatch* watch();
};

}  // namespace app
