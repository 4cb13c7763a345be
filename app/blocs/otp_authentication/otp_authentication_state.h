#pragma once

#include <string>
#include <variant>

#include "app/models/otp_sign_in_user_model.h"

namespace app {

// Idle, also after a cancel.
struct OtpAuthenticationInitial {
    bool operator==(const OtpAuthenticationInitial&) const = default;
};
struct OtpAuthLoading {
    bool operator==(const OtpAuthLoading&) const = default;
};
struct OtpSent {
    bool operator==(const OtpSent&) const = default;
};
struct OtpResent {
    std::string message;
    bool operator==(const OtpResent&) const = default;
};
// A complete user is signed in.
struct ValidOtp {
    OtpSignInUserModel user;
    bool operator==(const ValidOtp&) const = default;
};
// The code is right but the account has no name yet: registration follows.
struct IncompleteUser {
    bool operator==(const IncompleteUser&) const = default;
};
struct InvalidOtp {
    bool operator==(const InvalidOtp&) const = default;
};
struct UserRegistered {
    bool operator==(const UserRegistered&) const = default;
};
// The code of a changed phone number was accepted.
struct OTPAuthenticated {
    bool operator==(const OTPAuthenticated&) const = default;
};
struct OtpAuthenticationError {
    std::string message;
    bool operator==(const OtpAuthenticationError&) const = default;
};

using OtpAuthenticationState =
    std::variant<OtpAuthenticationInitial, OtpAuthLoading, OtpSent, OtpResent, ValidOtp, IncompleteUser,
                 InvalidOtp, UserRegistered, OTPAuthenticated, OtpAuthenticationError>;

}  // namespace app
