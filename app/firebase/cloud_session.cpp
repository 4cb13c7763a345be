#include "app/firebase/cloud_session.h"

#include <QCoreApplication>
#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>
#include <memory>

#include "app/api/network_helper.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/firebase/cloud_services.h"
#include "app/firebase/firebase_helper.h"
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

// How one recordLogin ends, shared by the caller that waits, the device watch and the work that
// goes on; `ended` fires once it has ended.
struct RecordOutcome {
    bool finished = false;
    bool waited = true;  // the caller still waits: a failure is its to raise, never retried
    std::exception_ptr failure;
    QTimer ended;
};

struct SessionState {
    std::unique_ptr<UserLoginWatch> watch;
    CloudSession::EndedElsewhere onEnded;  // of the screen that started the watch last
    int generation = 0;                    // a session end queued by an older watch is dropped
    CloudSession::TokenSource tokens;
    // Runs while a cloud sign-in does; it fires when that sign-in ends, waking its waiters.
    QPointer<QTimer> signingIn;
    // The sign-in and login record of recordLogin under way, if any.
    std::shared_ptr<RecordOutcome> recording;
    std::chrono::milliseconds recordWait{4000};
    std::chrono::milliseconds firstRetry{2000};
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

// A timer owned by the application that fires once when a piece of work ends, waking whoever
// waits on it, then deletes itself; owned, should no event loop run again.
QTimer* newFlight() {
    auto* flight = new QTimer(QCoreApplication::instance());
    flight->setSingleShot(true);
    flight->start(std::chrono::hours(24));
    QObject::connect(flight, &QTimer::timeout, flight, &QObject::deleteLater);
    return flight;
}

// A session that ended meanwhile gets no record.
QCoro::Task<> signInAndWriteRecord(QString userId, int generation) {
    co_await CloudSession::ensureSignedIn();
    const QString deviceId = co_await Utility::getDeviceId();
    if (state().generation != generation) co_return;
    co_await FirebaseHelper().userLoginNode(userId).set(deviceId.toStdString());
}

QCoro::Task<> recordInBackground(QString userId, std::shared_ptr<RecordOutcome> outcome) {
    const int generation = state().generation;
    std::chrono::milliseconds pause = state().firstRetry;
    for (int attempt = 1;; ++attempt) {
        try {
            co_await signInAndWriteRecord(userId, generation);
            break;
        } catch (...) {
            if (outcome->waited || attempt >= 5 || state().generation != generation) {
                outcome->failure = std::current_exception();
                dLog(u"Login record not written: "_qs + platform::currentExceptionText());
                break;
            }
        }
        co_await QCoro::sleepFor(pause);
        pause *= 2;
    }
    outcome->finished = true;
    if (state().recording == outcome) state().recording = nullptr;
    outcome->ended.start(0);
}

}  // namespace

void CloudSession::setTokenSource(TokenSource source) { state().tokens = std::move(source); }

void CloudSession::setRecordTiming(std::chrono::milliseconds wait, std::chrono::milliseconds firstRetry) {
    state().recordWait = wait;
    state().firstRetry = firstRetry;
}

std::chrono::milliseconds CloudSession::recordWait() { return state().recordWait; }

QCoro::Task<> CloudSession::recordLogin(QString userId) {
    auto outcome = std::make_shared<RecordOutcome>();
    outcome->ended.setSingleShot(true);
    state().recording = outcome;
    platform::fireAndForget(recordInBackground(userId, outcome), u"login record"_qs);
    if (!outcome->finished) co_await qCoro(&outcome->ended, &QTimer::timeout, state().recordWait);
    outcome->waited = false;
    if (!outcome->finished) {
        dLog(u"The cloud sign-in is slow: the login record is written in the background"_qs);
        co_return;
    }
    if (outcome->failure) std::rethrow_exception(outcome->failure);
}

QCoro::Task<> CloudSession::manageUserLogin(EndedElsewhere onEnded) {
    if (!LocalRepo::getUserData()) co_return;
    const QString userId = QString::fromStdString(LocalRepo::getUserId());
    if (userId.isEmpty()) co_return;
    // A login record still being written goes first: until it is, the node holds the last
    // device's id.
    if (const std::shared_ptr<RecordOutcome> recording = state().recording; recording && !recording->finished)
        co_await qCoro(&recording->ended, &QTimer::timeout);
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
    QTimer* flight = newFlight();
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
