#pragma once

#include <QString>
#include <variant>

#include <nlohmann/json.hpp>

namespace app {

struct RequestOtp {
    QString phoneOrEmail;
    bool operator==(const RequestOtp&) const = default;
};
struct VerifyOtp {
    QString phoneOrEmail;
    QString otp;
    // The user is known to exist: the check signs in rather than up.
    bool login = false;
    bool operator==(const VerifyOtp&) const = default;
};
struct ResendOtpVia {
    QString channel;  // "text" in this app
    QString mobile;
    // Two resends of the same number are the same request.
    bool operator==(const ResendOtpVia& other) const { return mobile == other.mobile; }
};
struct CancelOtpVerification {
    bool operator==(const CancelOtpVerification&) const = default;
};
struct OTPInvalid {
    bool operator==(const OTPInvalid&) const = default;
};
struct RegisterUserThroughOtp {
    // The registration form: an object of texts, in the form's order.
    nlohmann::ordered_json form = nlohmann::ordered_json::object();
    bool operator==(const RegisterUserThroughOtp&) const = default;
};
struct VerifyOtpForProfileUpdate {
    QString otp;
    QString phone;
    bool operator==(const VerifyOtpForProfileUpdate&) const = default;
};
struct RequestOtpForBrevanto {
    QString phone;
    QString orgId;
    bool operator==(const RequestOtpForBrevanto&) const = default;
};
struct VerifyOtpForBrevanto {
    QString email;
    QString otp;
    QString orgId;
    bool operator==(const VerifyOtpForBrevanto&) const = default;
};

using OtpAuthenticationEvent = std::variant<RequestOtp, VerifyOtp, ResendOtpVia, CancelOtpVerification,
                                            OTPInvalid, RegisterUserThroughOtp, VerifyOtpForProfileUpdate,
                                            RequestOtpForBrevanto, VerifyOtpForBrevanto>;

}  // namespace app
