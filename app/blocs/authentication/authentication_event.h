/*
 * Defines the requests that screens and the network side can put to the authentication state
 * machine, one struct per request, joined in a variant. The type selects the handler and the
 * fields are its input; none of them is checked here. The structs are aggregates whose fields are
 * mostly QString, so values given in the wrong order still compile.
 */
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <variant>

namespace app {

struct LoginUser {
    QString emailOrPhone;
    QString password;
    bool operator==(const LoginUser&) const = default;
};
struct IsUserLoggedIn {
    bool operator==(const IsUserLoggedIn&) const = default;
};
struct LogoutUser {
    // The screen navigation starts from.
    QPointer<QWidget> context;
    // Compares the widgets pointed to. A QPointer turns null when its widget is destroyed, so two
    // events whose screens are gone compare equal.
    bool operator==(const LogoutUser& other) const { return context == other.context; }
};
struct SessionExpired {
    bool operator==(const SessionExpired&) const = default;
};
struct CreateAccount {
    bool operator==(const CreateAccount&) const = default;
};
struct CheckExistingUser {
    QString emailOrPhone;
    bool operator==(const CheckExistingUser&) const = default;
};
struct RequestOTPForPasswordReset {
    QString emailOrPhone;
    bool operator==(const RequestOTPForPasswordReset&) const = default;
};
struct VerifyOTPForPasswordReset {
    QString emailOrPhone;
    QString otp;
    bool operator==(const VerifyOTPForPasswordReset&) const = default;
};
// The new password comes before the code here, while the verification event has the code second;
// mind this when filling the fields by position.
struct ChangePassword {
    QString emailOrPhone;
    QString newPassword;
    QString otp;
    bool operator==(const ChangePassword&) const = default;
};
struct DisableAccount {
    bool operator==(const DisableAccount&) const = default;
};
// Sign-in with the deployment's guest account; the session enters guest and test mode.
struct GuestLoginUser {
    bool operator==(const GuestLoginUser&) const = default;
};
struct BrevantoLoginUser {
    QString email;
    QString password;
    // Sent along with the credentials as "org_id"; the reset events for this mode carry it too.
    QString orgId;
    bool operator==(const BrevantoLoginUser&) const = default;
};
struct RequestOTPForBrevantoPasswordReset {
    QString email;
    QString orgId;
    bool operator==(const RequestOTPForBrevantoPasswordReset&) const = default;
};
struct VerifyBrevantoPasswordResetOTP {
    QString email;
    QString otp;
    QString orgId;
    bool operator==(const VerifyBrevantoPasswordResetOTP&) const = default;
};
// Needs the code again although it was verified in the step before, because both go out in one
// request.
struct ChangePasswordForBrevanto {
    QString email;
    QString newPassword;
    QString otp;
    QString orgId;
    bool operator==(const ChangePasswordForBrevanto&) const = default;
};

using AuthenticationEvent =
    std::variant<LoginUser, IsUserLoggedIn, LogoutUser, SessionExpired, CreateAccount, CheckExistingUser,
                 RequestOTPForPasswordReset, VerifyOTPForPasswordReset, ChangePassword, DisableAccount,
                 GuestLoginUser, BrevantoLoginUser, RequestOTPForBrevantoPasswordReset,
                 VerifyBrevantoPasswordResetOTP, ChangePasswordForBrevanto>;

}  // namespace app
