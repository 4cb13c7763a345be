/*
 * Runs one-time-password sign-in as a state machine over the network layer, LocalRepo and
 * SessionLifecycle. Sending, checking and registering emit the loading state, call the server and
 * turn the answer or the exception into a final state. In the ordinary check a user with a real
 * name gets a session at once, while one without has the credentials put aside. The registration
 * handler later reads those back, adds the form's entries and stores the session, so it depends on
 * such a check having come before it.
 */
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"

#include <stdexcept>

#include "app/api/network_helper.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/models/custom_response_model.h"
#include "app/models/json_read.h"
#include "app/models/json_read_error.h"
#include "app/models/otp_sign_in_response_model.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

std::string str(const QString& value) { return value.toStdString(); }

// Call it only while an exception is being handled, since the text is that of the current
// exception.
OtpAuthenticationError otpFailed() {
    return OtpAuthenticationError{platform::currentExceptionText().toStdString()};
}

// The reference points into `answer`, so the caller must keep the answer alive while using the
// user.
const OtpSignInUserModel& requireUser(const OtpSignInResponseModel& answer) {
    if (!answer.user) throw JsonReadError("type error: \"user\" must be an object, but it is missing");
    return *answer.user;
}

// A form entry the registration must have, as a non-empty text.
std::string requireFormText(const nlohmann::ordered_json& form, const char* key) {
    // Missing, non-text and empty entries fail alike, with the key named in the message. Nothing
    // is trimmed.
    const json::Json* value = json::member(form, key);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty())
        throw std::runtime_error(std::string("The registration form has no ") + key);
    return value->get<std::string>();
}

}  // namespace

// Trimming and lower-casing make "", "  " and " User " incomplete, while "User 1" passes as a real
// name.
bool OtpAuthenticationBloc::isIncompleteName(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() || trimmed.toLower() == u"user"_qs;
}

// GCC 12 misreads the move of the initial state into the state machine as a read of the text of
// another alternative (-Wmaybe-uninitialized); the state is fully built. Clang has no such warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
OtpAuthenticationBloc::OtpAuthenticationBloc(NetworkHelper& network)
    : Bloc(OtpAuthenticationInitial{}), m_network(network) {
    on<RequestOtp>([this](const RequestOtp& e, Emit emit) -> QCoro::Task<> {
        const QString deviceId = co_await Utility::getDeviceId();
        // A list of pairs that each begin with a string becomes a JSON object, so the two entries
        // are keyed by "phone" and "device_id".
        nlohmann::ordered_json params = {{"phone", str(e.phoneOrEmail)}, {"device_id", str(deviceId)}};
        co_await sendOtp(std::move(params), emit);
    });
    // Differs from RequestOtp only in the institute's id; both end in sendOtp, which gives them
    // the same states.
    on<RequestOtpForBrevanto>([this](const RequestOtpForBrevanto& e, Emit emit) -> QCoro::Task<> {
        const QString deviceId = co_await Utility::getDeviceId();
        nlohmann::ordered_json params = {
            {"phone", str(e.phone)}, {"device_id", str(deviceId)}, {"org_id", str(e.orgId)}};
        co_await sendOtp(std::move(params), emit);
    });
    // The member coroutines take their event by value, so the coroutine frame owns it and it
    // remains valid after a suspension.
    on<VerifyOtp>([this](const VerifyOtp& e, Emit emit) { return onVerifyOtp(e, emit); });
    on<VerifyOtpForBrevanto>(
        [this](const VerifyOtpForBrevanto& e, Emit emit) { return onVerifyOtpForBrevanto(e, emit); });
    on<RegisterUserThroughOtp>(
        [this](const RegisterUserThroughOtp& e, Emit emit) { return onRegisterUserThroughOtp(e, emit); });
    on<VerifyOtpForProfileUpdate>([this](const VerifyOtpForProfileUpdate& e, Emit emit) {
        return onVerifyOtpForProfileUpdate(e, emit);
    });

    // No loading state is emitted for a resend: the current state gives way directly to OtpResent,
    // with the server's message, or to the error.
    on<ResendOtpVia>([this](const ResendOtpVia& e, Emit emit) -> QCoro::Task<> {
        try {
            NetworkHelper::Params params = {{"mobile", str(e.mobile)}, {"type", str(e.channel)}};
            const CustomResponseModel reply = co_await m_network.resendOTPWithCall(std::move(params));
            emit(OtpResent{reply.message});
        } catch (...) {
            emit(otpFailed());
        }
    });
    on<CancelOtpVerification>(
        [](const CancelOtpVerification&, Emit emit) { emit(OtpAuthenticationInitial{}); });
    on<OTPInvalid>([](const OTPInvalid&, Emit emit) { emit(InvalidOtp{}); });
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Takes `params` by value, because the coroutine has to own them while it is suspended. The
// server's reply is not examined: returning without an exception counts as sent.
QCoro::Task<> OtpAuthenticationBloc::sendOtp(nlohmann::ordered_json params, Emit emit) {
    emit(OtpAuthLoading{});
    try {
        co_await m_network.requestOtpForLogin(std::move(params));
        emit(OtpSent{});
    } catch (...) {
        emit(otpFailed());
    }
}

QCoro::Task<> OtpAuthenticationBloc::onVerifyOtp(VerifyOtp event, Emit emit) {
    emit(OtpAuthLoading{});
    // Tells the catch block whether something was written that has to be undone. A failure before
    // that point, such as an unreachable server, leaves the session already on the device alone.
    bool stored = false;
    try {
        const QString deviceId = co_await Utility::getDeviceId();
        NetworkHelper::Params params = {{"useremail", str(event.phoneOrEmail)},
                                        {"otp", str(event.otp)},
                                        {"device_id", str(deviceId)},
                                        {"auth_type", event.login ? "log_in" : "sign_up"}};
        const OtpSignInResponseModel answer = co_await m_network.verifyOtp(std::move(params));
        // A status other than 200 is reported as a wrong code, whereas a call that throws is
        // reported as an error with its text.
        if (!answer.statusIs200()) {
            emit(InvalidOtp{});
            co_return;
        }
        const OtpSignInUserModel& user = requireUser(answer);
        const SignInData data = SignInData::fromOtpUser(user);
        // The name decides between a full session and a pending registration; both branches pass
        // the login data on.
        if (!isIncompleteName(QString::fromStdString(data.name))) {
            SessionLifecycle::storeSession(data);
            stored = true;
            co_await SessionLifecycle::setUserLoginData(data);
            SessionLifecycle::recomputeModes();
            emit(ValidOtp{user});
        } else {
            // Only the credentials: the session itself is stored once registration completes.
            stored = true;
            // `stored` is already true here, so a throw from this write leads to the discard as
            // well.
            LocalRepo::setUserIdForIncompleteUser(user);
            co_await SessionLifecycle::setUserLoginData(data);
            emit(IncompleteUser{});
        }
    } catch (...) {
        // The error is built before the cleanup, so its text is settled whatever discardSession
        // does.
        const OtpAuthenticationError failure = otpFailed();
        if (stored) SessionLifecycle::discardSession();
        emit(failure);
    }
}

// Follows the steps of onVerifyOtp with the institute's id added, but signs in only and has no
// branch for an incomplete name: a verified user gets a session whatever the name is.
QCoro::Task<> OtpAuthenticationBloc::onVerifyOtpForBrevanto(VerifyOtpForBrevanto event, Emit emit) {
    emit(OtpAuthLoading{});
    bool stored = false;
    try {
        const QString deviceId = co_await Utility::getDeviceId();
        NetworkHelper::Params params = {{"useremail", str(event.email)},
                                        {"otp", str(event.otp)},
                                        {"device_id", str(deviceId)},
                                        {"auth_type", "log_in"},
                                        {"org_id", str(event.orgId)}};
        const OtpSignInResponseModel answer = co_await m_network.verifyOtp(std::move(params));
        if (!answer.statusIs200()) {
            emit(InvalidOtp{});
            co_return;
        }
        // This part of the answer is optional. When present, it is applied before the session is
        // stored and the modes are recomputed.
        if (answer.app) co_await SessionLifecycle::setupBrevantoApp(*answer.app);
        const OtpSignInUserModel& user = requireUser(answer);
        const SignInData data = SignInData::fromOtpUser(user);
        SessionLifecycle::storeSession(data);
        stored = true;
        co_await SessionLifecycle::setUserLoginData(data);
        SessionLifecycle::recomputeModes();
        // `user` refers into `answer`, which lives in the coroutine frame and so is still valid
        // after the awaits above; the state takes its own copy.
        emit(ValidOtp{user});
    } catch (...) {
        const OtpAuthenticationError failure = otpFailed();
        if (stored) SessionLifecycle::discardSession();
        emit(failure);
    }
}

// Finishes what the incomplete branch of onVerifyOtp began: the credentials kept there supply the
// rest of the session, and the form supplies name, state and email.
QCoro::Task<> OtpAuthenticationBloc::onRegisterUserThroughOtp(RegisterUserThroughOtp event, Emit emit) {
    emit(OtpAuthLoading{});
    try {
        // The server comes first, so when this call throws, no session is stored.
        co_await m_network.otpSignUp(event.form);
        std::optional<SignInData> incomplete = LocalRepo::getIncompleteUserData();
        if (!incomplete) throw std::runtime_error("No registration is in progress");
        SignInData data = std::move(*incomplete);
        // All three entries are checked before storeSession runs. A form without "state", for
        // example, throws here and leaves no half-filled session behind.
        data.name = requireFormText(event.form, "name");
        data.state = requireFormText(event.form, "state");
        data.email = requireFormText(event.form, "email");
        SessionLifecycle::storeSession(data);
        emit(UserRegistered{});
    } catch (...) {
        emit(otpFailed());
    }
}

QCoro::Task<> OtpAuthenticationBloc::onVerifyOtpForProfileUpdate(VerifyOtpForProfileUpdate event, Emit emit) {
    emit(OtpAuthLoading{});
    try {
        const QString deviceId = co_await Utility::getDeviceId();
        // The request carries the token of the stored session, so without a signed-in user it
        // stops before the server is called.
        const std::optional<SignInData> stored = LocalRepo::getUserData();
        if (!stored) throw std::runtime_error("No signed-in user");
        const std::string token = stored->token;
        NetworkHelper::Params params = {{"phone", str(event.phone)},
                                        {"otp", str(event.otp)},
                                        {"device_id", str(deviceId)},
                                        {"devicetoken", token}};
        const nlohmann::ordered_json answer = co_await m_network.verifyOtpForProfileUpdate(std::move(params));
        // The status is compared in its text form, and an answer without one counts as an invalid
        // code.
        const json::Json* status = json::member(answer, "status");
        // Both branches are wrapped in the variant because the conditional operator needs one
        // common type.
        emit(status && json::textForm(*status) == "200" ? OtpAuthenticationState(OTPAuthenticated{})
                                                        : OtpAuthenticationState(InvalidOtp{}));
    } catch (...) {
        const QString message = platform::currentExceptionText();
        // A failure whose message contains "invalid otp" in any letter case is reduced to one
        // fixed text: "Error: INVALID OTP." is emitted as "Invalid OTP". Other messages pass
        // unchanged.
        if (message.trimmed().toLower().contains(u"invalid otp"_qs))
            emit(OtpAuthenticationError{"Invalid OTP"});
        else
            emit(OtpAuthenticationError{message.toStdString()});
    }
}

}  // namespace app
