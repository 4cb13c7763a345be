#include "app/firebase/cloud_session.h"

#include <QCoreApplication>
#include <QTimer>
#include <qcoro/qcorotimer.h>
#include <memory>

#include "app/api/network_helper.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/firebase/cloud_services.h"
#include "app/firebase/notification_helper.h"
#include "app/firebase/user_login_watch.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/default_config.h"
#include "app/base/logging_helper.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/crash_reporting.h"
#include "platform/cloud/database_error.h"

namespace app {
namespace {

struct SessionState {
    std::unique_ptr<UserLoginWatch> watch;
    CloudSession::EndedElsewhere onEnded;  // of the screen that started the watch last
    int generation = 0;                    // a session end queued by an older watch is dropped
    CloudSession::TokenSource tokens;
    // Runs while a cloud sign-in does; it fires when that sign-in ends, waking its waiters.
    QPointer<QTimer> signingIn;
};

SessionState& state() {
    static SessionState session;
    return session;
}

// The same end as a logout (cloud side, store, modes, review pair), then the screen is told once
// the store is clear, so nothing it builds sees the ended session.
void endSessionHere(bool removeDownloads) {
    const CloudSession::EndedElsewhere onEnded = state().onEnded;
    SessionLifecycle::endSession(removeDownloads);
    if (onEnded) onEnded();
}

struct SignInEnd {
    QTimer* flight;
    ~SignInEnd() {
        state().signingIn = nullptr;
        flight->start(0);
    }
};

QCoro::Task<> signIn(QString customToken) {
    platform::CloudUser user = co_await CloudServices::instance().auth().signInWithCustomToken(customToken);
    dLog(u"Firebase User => \n "_qs + user.uid);
}

}  // namespace

void CloudSession::setTokenSource(TokenSource source) { state().tokens = std::move(source); }

QCoro::Task<> CloudSession::manageUserLogin(EndedElsewhere onEnded) {
    if (!LocalRepo::getUserData()) co_return;
    const QString userId = QString::fromStdString(LocalRepo::getUserId());
    if (userId.isEmpty()) co_return;
    // The database may answer a watch only to a signed-in user.
    co_await ensureSignedIn();
    const QString deviceId = co_await Utility::getDeviceId();
    const bool removeDownloads = DefaultConfig::getDownlaodClear();

    SessionState& session = state();
    session.onEnded = std::move(onEnded);
    if (session.watch && session.watch->userId() == userId && !session.watch->hasEnded()) co_return;
    if (session.watch) session.watch->cancel();
    const int generation = ++session.generation;
    session.watch = std::make_unique<UserLoginWatch>(CloudServices::instance().database(), userId, deviceId,
                                                     [generation, removeDownloads] {
                                                         if (state().generation != generation) return;
                                                         endSessionHere(removeDownloads);
                                                     });
}

QCoro::Task<> CloudSession::firebaseLogin() {
    CloudServices& services = CloudServices::instance();
    if (const auto& user = services.auth().currentUser()) {
        dLog(u"Already logged in Firebase User => \n "_qs + user->uid);
        co_return;
    }
    if (services.options().identityUrl.isEmpty()) {
        throw platform::DatabaseError(u"not-configured"_qs,
                                      u"The cloud sign-in service address is not configured"_qs);
    }
    if (QTimer* running = state().signingIn) {
        co_await *running;
        if (!CloudServices::instance().auth().currentUser())
            throw platform::DatabaseError(u"sign-in-failed"_qs, u"The cloud sign-in failed"_qs);
        co_return;
    }
    auto* flight = new QTimer(QCoreApplication::instance());  // owned, should no event loop run again
    flight->setSingleShot(true);
    flight->start(std::chrono::hours(24));
    QObject::connect(flight, &QTimer::timeout, flight, &QObject::deleteLater);
    state().signingIn = flight;
    // However this sign-in ends, its waiters wake and a later call may start another.
    const SignInEnd end{flight};
    TokenSource tokens = state().tokens;
    QString customToken;
    if (tokens) {
        customToken = co_await tokens();
    } else {
        NetworkHelper api;
        customToken = co_await api.getFirebaseAuthToken();
    }
    co_await signIn(customToken);
}

QCoro::Task<> CloudSession::ensureSignedIn() {
    if (CloudServices::instance().options().identityUrl.isEmpty()) co_return;
    co_await firebaseLogin();
}

QCoro::Task<> CloudSession::setCrashlyticsUser() {
    try {
        CloudServices::instance().crashReporting().setUserIdentifier(
            QString::fromStdString(LocalRepo::getUserId()));
    } catch (...) {
        dLog(u"Error setting crashlytics user => \n "_qs + platform::currentExceptionText());
    }
    co_return;
}

QCoro::Task<> CloudSession::requestAndRegisterNotification() {
    dLog(u"Notifications: no permission is asked and no push token registered on this platform"_qs);
    co_return;
}

void CloudSession::endSession() {
    SessionState& session = state();
    ++session.generation;
    if (session.watch) session.watch->cancel();
    session.watch.reset();
    QStringList topics;
    try {
        topics = NotificationHelper::storedTopics();
    } catch (...) {
        dLog(u"Stored topics unreadable at session end: "_qs + platform::currentExceptionText());
    }
    if (FlavorConfig::exists()) {
        platform::fireAndForget(NotificationHelper::unsubscribeSessionTopics(topics), u"session topics"_qs);
    }
    CloudServices::instance().auth().signOut();
}

const UserLoginWatch* CloudSession::watch() { return state().watch.get(); }

}  // namespace app
