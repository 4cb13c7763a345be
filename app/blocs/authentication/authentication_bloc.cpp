/*
 * Turns each authentication event into requests and session changes, and reports the outcome as
 * states. Password sign-ins share signIn(), which stores the session before writing the login
 * record and takes it back if a later step throws. Plain request steps share simpleStep(), where a
 * normal return means success and an exception means failure. The guest sign-in follows the order
 * of signIn() but switches on guest and test mode at the end. Expiry keeps two members as guards,
 * so that repeated reports end a session once.
 */
#include "app/blocs/authentication/authentication_bloc.h"

#include "app/api/brevanto_sign_in.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/firebase/cloud_session.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/default_config.h"
#include "app/base/logging_helper.h"
#include "app/models/brevanto_data.h"
#include "app/models/custom_response_model.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "app/models/sign_in_data.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

// Drops white space at both ends and keeps it inside: " a b " becomes "a b".
std::string trimmed(const QString& text) { return text.trimmed().toStdString(); }
std::string text(const QString& value) { return value.toStdString(); }

// Null when there is no navigator; onSessionExpired() then ends the session without a screen.
QWidget* navigatorContext() {
    platform::Navigator* navigator = platform::Navigator::global();
    return navigator ? navigator->topRoute() : nullptr;
}

// Reads the exception being handled, so call it only from inside a catch block.
AuthenticationFailed failed() { return AuthenticationFailed{platform::currentExceptionText()}; }

}  // namespace

AuthenticationBloc::AuthenticationBloc(NetworkHelper& network)
    : Bloc(AuthenticationIdle{}), m_network(network) {
    on<LoginUser>([this](const LoginUser& e, Emit emit) { return onLoginUser(e, emit); });
    on<BrevantoLoginUser>(
        [this](const BrevantoLoginUser& e, Emit emit) { return onBrevantoLoginUser(e, emit); });
    on<GuestLoginUser>([this](const GuestLoginUser&, Emit emit) { return onGuestLoginUser(emit); });
    on<SessionExpired>([this](const SessionExpired&, Emit emit) { return onSessionExpired(emit); });

    // Answers from local storage without a request: true means a readable record exists, not that
    // the server still accepts its token.
    on<IsUserLoggedIn>([](const IsUserLoggedIn&, Emit emit) {
        bool stored = false;
        try {
            stored = LocalRepo::getUserData().has_value();
        } catch (...) {
            // A record this build cannot read is no session: the user signs in again.
            dLog(u"Stored session unreadable: "_qs + platform::currentExceptionText());
        }
        emit(UserLoggedIn{stored});
    });

    on<LogoutUser>([](const LogoutUser& e, Emit emit) -> QCoro::Task<> {
        // Waited for, so a sign-in right after cannot meet the clean-up of this session.
        co_await SessionLifecycle::logOut(e.context);
        emit(UserLoggedOut{});
    });

    // Sends no request. Authenticating is still emitted first, so this event gives the same
    // sequence of states as the failing requests do.
    on<CreateAccount>([](const CreateAccount&, Emit emit) {
        emit(Authenticating{});
        emit(AuthenticationFailed{QString::fromLatin1(kCreateAccountUnavailable)});
    });

    on<CheckExistingUser>([this](const CheckExistingUser& e, Emit emit) -> QCoro::Task<> {
        emit(Authenticating{});
        try {
            const bool exists = co_await m_network.checkExistingUser(e.emailOrPhone);
            // Both branches are wrapped in the variant because the conditional operator needs one
            // common type.
            emit(exists ? AuthenticationState(UserExists{}) : AuthenticationState(NewUser{}));
        } catch (...) {
            emit(failed());
        }
    });

    on<RequestOTPForPasswordReset>([this](const RequestOTPForPasswordReset& e, Emit emit) {
        // The parameters are copied into the closure, which simpleStep() keeps in its own frame,
        // so the request does not depend on the event or on this handler's locals.
        NetworkHelper::Params params = {{"useremail", text(e.emailOrPhone)}};
        return simpleStep([this, params] { return m_network.resetPassword(params); }, OTPSent{}, emit);
    });

    on<VerifyOTPForPasswordReset>([this](const VerifyOTPForPasswordReset& e, Emit emit) -> QCoro::Task<> {
        emit(Authenticating{});
        try {
            NetworkHelper::Params params = {{"useremail", text(e.emailOrPhone)}, {"otp", text(e.otp)}};
            co_await m_network.resetPasswordVerifyOtp(std::move(params));
            // No exception is the only sign of a correct code here; the reply's content is not
            // looked at. The specific catch has to stay ahead of the general one, which reads
            // whatever else was thrown as a wrong code.
            emit(OTPVerified{});
        } catch (const FetchDataException&) {
            // No usable answer came (no connection, a time-out, a server fault): that says
            // nothing about the code, so the failure keeps its own text.
            emit(failed());
        } catch (...) {
            emit(InvalidOTP{});
        }
    });

    on<ChangePassword>([this](const ChangePassword& e, Emit emit) {
        // The code travels again with the new password, so whoever sends this event must still
        // have it after the verification step.
        NetworkHelper::Params params = {
            {"useremail", text(e.emailOrPhone)}, {"otp", text(e.otp)}, {"newpassword", text(e.newPassword)}};
        return simpleStep([this, params] { return m_network.changePassword(params); }, PasswordChanged{},
                          emit);
    });

    on<DisableAccount>([this](const DisableAccount&, Emit emit) {
        return simpleStep([this] { return m_network.disableAccount(); }, AccountDisabled{}, emit);
    });

    on<RequestOTPForBrevantoPasswordReset>([this](const RequestOTPForBrevantoPasswordReset& e, Emit emit) {
        NetworkHelper::Params params = {{"useremail", text(e.email)}, {"org_id", text(e.orgId)}};
        // The institute id is put into the success state before the request starts, so the next
        // step can take it from there.
        return simpleStep([this, params] { return m_network.resetPasswordForBrevanto(params); },
                          BrevantoOTPSent{e.orgId}, emit);
    });

    // Unlike the plain verification, this one judges the code by the status inside the reply: 200
    // gives BrevantoOTPVerified, another value such as 400 gives InvalidOTP. An exception is
    // reported as a failure with its own text.
    on<VerifyBrevantoPasswordResetOTP>(
        [this](const VerifyBrevantoPasswordResetOTP& e, Emit emit) -> QCoro::Task<> {
            emit(Authenticating{});
            try {
                NetworkHelper::Params params = {
                    {"useremail", text(e.email)}, {"otp", text(e.otp)}, {"org_id", text(e.orgId)}};
                const CustomResponseModel reply =
                    co_await m_network.brevantoResetPasswordVerifyOtp(std::move(params));
                emit(reply.status == 200 ? AuthenticationState(BrevantoOTPVerified{e.orgId})
                                         : AuthenticationState(InvalidOTP{}));
            } catch (...) {
                emit(failed());
            }
        });

    on<ChangePasswordForBrevanto>([this](const ChangePasswordForBrevanto& e, Emit emit) {
        NetworkHelper::Params params = {{"useremail", text(e.email)},
                                        {"otp", text(e.otp)},
                                        {"newpassword", text(e.newPassword)},
                                        {"org_id", text(e.orgId)}};
        return simpleStep([this, params] { return m_network.brevantoChangePassword(params); },
                          PasswordChanged{}, emit);
    });
}

// The caller fixes `done` before the request runs, so nothing from the answer can reach the state.
// Use this only for steps where the absence of an exception is the whole result. Being a template
// defined here, it can be used from this source file only.
template <typename Call>
QCoro::Task<> AuthenticationBloc::simpleStep(Call call, AuthenticationState done, Emit emit) {
    emit(Authenticating{});
    try {
        co_await call();
        emit(std::move(done));
    } catch (...) {
        emit(failed());
    }
}

// `request` is taken by value for a reason: it holds a lambda that is itself a coroutine, and its
// captures live in the closure, not in the coroutine's frame. The closure must therefore last
// until the wait ends, which this frame ensures. A reference to a temporary would leave the
// captures dangling.
QCoro::Task<> AuthenticationBloc::signIn(std::function<QCoro::Task<SignInData>()> request, Emit emit) {
    emit(Authenticating{});
    bool stored = false;
    try {
        const SignInData data = co_await request();
        SessionLifecycle::storeSession(data);
        // Set only once storeSession() has returned. If the request itself throws, the flag is
        // still false and a session stored earlier is not discarded; if setUserLoginData() throws,
        // it is true and the new session goes.
        stored = true;
        // Awaited: home's device watch must find this device's id already there.
        co_await SessionLifecycle::setUserLoginData(data);
        SessionLifecycle::recomputeModes();
        // The flavor's multi-institute start-up hook runs here; this flavor has none.
        emit(AuthenticationSuccess{data});
    } catch (...) {
        // The text is taken before the clean-up, so it describes the failure of the sign-in.
        const AuthenticationFailed failure = failed();
        if (stored) SessionLifecycle::discardSession();
        emit(failure);
    }
}

// Not a coroutine itself: it passes on the task of signIn(). The device id is fetched inside the
// request, so an exception there also ends as AuthenticationFailed, with nothing stored.
QCoro::Task<> AuthenticationBloc::onLoginUser(LoginUser event, Emit emit) {
    return signIn(
        [this, event]() -> QCoro::Task<SignInData> {
            const std::string firebaseToken = LocalRepo::getFirebaseToken();
            const QString deviceId = co_await Utility::getDeviceId();
            NetworkHelper::Params params = {{"email", trimmed(event.emailOrPhone)},
                                            {"password", trimmed(event.password)},
                                            {"devicetoken", firebaseToken},
                                            {"mydeviceid", deviceId.toStdString()}};
            co_return co_await m_network.userLogin(std::move(params));
        },
        std::move(emit));
}

QCoro::Task<> AuthenticationBloc::onBrevantoLoginUser(BrevantoLoginUser event, Emit emit) {
    return signIn(
        [this, event]() -> QCoro::Task<SignInData> {
            NetworkHelper::Params params = {{"email", trimmed(event.email)},
                                            {"password", trimmed(event.password)},
                                            {"org_id", text(event.orgId)}};
            const BrevantoSignIn answer = co_await m_network.brevantoLogin(std::move(params));
            // The app switches to the user's institute before the sign-in succeeds.
            co_await SessionLifecycle::setupBrevantoApp(answer.institute);
            co_return answer.session;
        },
        std::move(emit));
}

// Repeats the store and record order of signIn() with the account from the settings, because guest
// mode has to be switched on between the login record and the success state.
QCoro::Task<> AuthenticationBloc::onGuestLoginUser(Emit emit) {
    emit(Authenticating{});
    bool stored = false;
    try {
        const AppSettings& settings = AppSettings::current();
        const QString deviceId = co_await Utility::getDeviceId();
        NetworkHelper::Params params = {{"email", settings.reviewEmail.toStdString()},
                                        {"password", settings.reviewPassword.toStdString()},
                                        {"devicetoken", LocalRepo::getFirebaseToken()},
                                        {"mydeviceid", deviceId.toStdString()}};
        const SignInData data = co_await m_network.userLogin(std::move(params));
        SessionLifecycle::storeSession(data);
        stored = true;
        // Signs the cloud user in before it writes the login record.
        co_await SessionLifecycle::setUserLoginData(data);
        LocalRepo::enableGuestMode();
        FlavorConfig& flavor = FlavorConfig::instance();
        // Set after the steps that wait, so a failed request or login record never reaches these
        // flags.
        flavor.guestMode = true;
        flavor.testMode = true;
        emit(AuthenticationSuccess{data});
    } catch (...) {
        const AuthenticationFailed failure = failed();
        // Nothing of a half-made guest session may open home at the next start.
        if (stored) {
            SessionLifecycle::discardSession();
            SessionLifecycle::recomputeModes();
        }
        emit(failure);
    }
}

// Lets one expiry through and drops the rest without emitting a state. Of three 401 reports in a
// burst, the first sets the flag and waits in logOut(), while the other two return at the first
// check. A late report finds the remembered token equal to the stored one and returns at the
// second; after a new sign-in the tokens differ and expiry is handled again.
QCoro::Task<> AuthenticationBloc::onSessionExpired(Emit emit) {
    if (m_expiryInProgress) co_return;
    if (m_expiredAuthorization && *m_expiredAuthorization == LocalRepo::getAuth()) co_return;
    // Nothing may suspend between the two checks and this line, or a second handler could pass
    // them as well.
    m_expiryInProgress = true;
    try {
        if (QWidget* context = navigatorContext()) {
            // The message hook is optional; without it the logout goes ahead silently.
            if (const auto& show = SessionLifecycle::screens().showMessage)
                show(context, QString::fromLatin1(kSessionExpiredMessage));
            co_await SessionLifecycle::logOut(context);
        } else {
            SessionLifecycle::endSession(DefaultConfig::getDownlaodClear());
        }
    } catch (...) {
        dLog(u"❌ Error during session expired logout: "_qs + platform::currentExceptionText());
    }
    // Read after the session has ended, not before: the second check compares with what the store
    // holds then, which is what late reports will find.
    m_expiredAuthorization = LocalRepo::getAuth();
    // Placed after the catch, so a logout that throws does not block later expiries.
    m_expiryInProgress = false;
    // Emitted even when the logout threw, since that exception is only logged.
    emit(SessionExpiredState{});
}

}  // namespace app
