#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QObject;
class QWidget;

namespace app {

class NetworkHelper;
struct BrevantoData;
struct SignInData;

// What happens around a sign-in and at the end of a session: the stored session record, the
// single-device login record, the app's guest and test modes, the multi-institute set-up, the
// course preload, and the logout with its clean-up. All on the UI thread.
class SessionLifecycle {
public:
    SessionLifecycle() = delete;

    // --- Sign-in ---------------------------------------------------------------------------
    // Stores the session record (and its token, user id, name, phone and organisation code).
    static void storeSession(const SignInData& data);
    // Takes back a session stored by a sign-in that then failed, so the next start does not
    // open home with it.
    static void discardSession();
    // Signs the cloud user in, then writes the login record "userLogins/<userid>" with this
    // device's id (CloudSession::recordLogin: a slow cloud finishes in the background); a sign-in
    // or write that fails within the wait is raised.
    static QCoro::Task<> setUserLoginData(SignInData data);
    // Guest and test mode as the stored session says, from a clean slate: a mode left over from
    // an earlier session in this process never carries over.
    static void recomputeModes();
    // The institute of a multi-institute user: stores it, then points the API base and the
    // realtime database at it.
    static QCoro::Task<> setupBrevantoApp(BrevantoData data);
    // Fetches and stores the user's courses; a failure is logged, never raised.
    static QCoro::Task<> handleMyCourses(NetworkHelper& network);
    // After every successful sign-in: preloads the user's courses, then fetches the app settings
    // (a failure there is logged and passed over).
    static QCoro::Task<> afterSignIn(NetworkHelper& network);
    // The same through the API operations provided above `context`; throws std::logic_error
    // when none is.
    static QCoro::Task<> afterSignIn(const QObject* context);

    // --- Session end -----------------------------------------------------------------------
    // Whether logout removes the downloads: false only when the server configuration (held,
    // else stored) says "0" for REMOVE_DOWNLOAD_ON_LOGOUT.
    // The session's end without a screen: cloud side first (device watch, stored topics, cloud
    // user), then the stored data, then the modes and the review account's pair. Returns once
    // the store is clear.
    static void endSession(bool removeDownloads);
    // endSession, then the welcome screen in place of every route.
    static QCoro::Task<> logOut(QWidget* context);
    // Signs the cloud user out; also ends the device watch and unsubscribes the stored topics,
    // which must happen while their lists are still stored.
    static void firebaseLogout();

    // What the session's flows show. The state machines sit below the screens, so the app's core
    // hands them these at start (installSessionScreens); without them nothing is shown.
    using ScreenFactory = std::function<QWidget*()>;
    struct Screens {
        // A short message on the snack bar of the navigator around `context`.
        std::function<void(QWidget* context, const QString& text)> showMessage;
        // Opens `screen` in place of every route of the navigator around `context` (the global
        // one without a context).
        std::function<void(QWidget* context, QWidget* screen)> replaceAll;
        // The flavor's welcome screen.
        ScreenFactory welcomeScreen;
    };
    static void setScreens(Screens screens);
    static const Screens& screens();

    // The welcome screen; the flavor's by default. Tests may put their own (null: the default).
    static void setWelcomeScreen(ScreenFactory factory);
    static QWidget* welcomeScreen();
};

}  // namespace app
