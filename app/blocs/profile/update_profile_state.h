#pragma once

#include <QString>
#include <optional>
#include <variant>

namespace app {

struct UpdateProfileInitial {
    bool operator==(const UpdateProfileInitial&) const = default;
};
struct UpdateProfileLoading {
    bool operator==(const UpdateProfileLoading&) const = default;
};
struct UpdateProfileSuccess {
    bool operator==(const UpdateProfileSuccess&) const = default;
};
struct UpdateProfileError {
    QString message;
    bool operator==(const UpdateProfileError&) const = default;
};
// The form holds the stored name and phone and no new photo: nothing to send.
struct NoChanges {
    bool operator==(const NoChanges&) const = default;
};
// The phone is unchanged: the update goes without a new code.
struct UpdateOnlyName {
    std::optional<QString> photoUrl;
    bool operator==(const UpdateOnlyName&) const = default;
};
// A code went to the new phone.
struct VerifyPhoneForProfileUpdate {
    bool operator==(const VerifyPhoneForProfileUpdate&) const = default;
};
struct InvalidPhoneNumber {
    bool operator==(const InvalidPhoneNumber&) const = default;
};
// The identity document is on the profile.
struct AadhaarVerified {
    bool operator==(const AadhaarVerified&) const = default;
};

using UpdateProfileState =
    std::variant<UpdateProfileInitial, UpdateProfileLoading, UpdateProfileSuccess, UpdateProfileError,
                 NoChanges, UpdateOnlyName, VerifyPhoneForProfileUpdate, InvalidPhoneNumber, AadhaarVerified>;

}  // namespace app
