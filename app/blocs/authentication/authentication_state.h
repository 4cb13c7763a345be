/*
 * Lists the states of the sign-in flow as small value types joined in one std::variant, so a
 * holder has a single alternative at a time. A default-constructed AuthenticationState is
 * AuthenticationIdle, because that type stands first in the list. The defaulted comparisons make
 * two states equal only when they are the same alternative with equal fields.
 */
#pragma once

#include <QString>
#include <variant>

#include "app/models/sign_in_data.h"

namespace app {

struct AuthenticationIdle {
    bool operator==(const AuthenticationIdle&) const = default;
};
// A request is running; screens ignore a second press meanwhile.
struct Authenticating {
    bool operator==(const Authenticating&) const = default;
};
struct AuthenticationSuccess {
    SignInData data;
    bool operator==(const AuthenticationSuccess&) const = default;
};
struct AuthenticationFailed {
    // Takes part in the comparison, so two failures with different texts are different states.
    QString message;
    bool operator==(const AuthenticationFailed&) const = default;
};
struct UserExists {
    bool operator==(const UserExists&) const = default;
};
struct NewUser {
    bool operator==(const NewUser&) const = default;
};
struct UserLoggedIn {
    // Holding this alternative does not by itself mean somebody is signed in: the flag has to be
    // read, and it is false unless set.
    bool isUserLoggedIn = false;
    bool operator==(const UserLoggedIn&) const = default;
};
struct UserLoggedOut {
    bool operator==(const UserLoggedOut&) const = default;
};
struct SessionExpiredState {
    bool operator==(const SessionExpiredState&) const = default;
};
struct OTPSent {
    bool operator==(const OTPSent&) const = default;
};
struct OTPVerified {
    bool operator==(const OTPVerified&) const = default;
};
struct InvalidOTP {
    bool operator==(const InvalidOTP&) const = default;
};
struct PasswordChanged {
    bool operator==(const PasswordChanged&) const = default;
};
struct BrevantoOTPSent {
    // Two of these states with different orgId values are unequal.
    QString orgId;
    bool operator==(const BrevantoOTPSent&) const = default;
};
struct BrevantoOTPVerified {
    QString orgId;
    bool operator==(const BrevantoOTPVerified&) const = default;
};
struct AccountDisabled {
    bool operator==(const AccountDisabled&) const = default;
};

using AuthenticationState =
    std::variant<AuthenticationIdle, Authenticating, AuthenticationSuccess, AuthenticationFailed, UserExists,
                 NewUser, UserLoggedIn, UserLoggedOut, SessionExpiredState, OTPSent, OTPVerified, InvalidOTP,
                 PasswordChanged, BrevantoOTPSent, BrevantoOTPVerified, AccountDisabled>;

}  // namespace app
