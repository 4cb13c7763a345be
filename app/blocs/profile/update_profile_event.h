#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "app/models/sign_in_data.h"

namespace app {

// Sends the profile update: the form's name, phone and district, and a new photo when one was
// uploaded.
struct UpdateProfileData {
    QString name;
    QString phone;
    QString district;
    std::optional<QString> photoUrl;
    bool operator==(const UpdateProfileData&) const = default;
};
// Decides what a change of the profile needs: nothing, an update, or first a code for a new phone.
struct InitiateProfileUpdate {
    SignInData signInData;
    QString oldName;
    QString oldPhone;
    QString newName;
    QString newPhone;
    std::optional<QString> newPhotoUrl;
    // The same change, whatever the record and the photo.
    bool operator==(const InitiateProfileUpdate& other) const {
        return oldName == other.oldName && oldPhone == other.oldPhone && newName == other.newName &&
               newPhone == other.newPhone;
    }
};
// Records the address of an uploaded identity document on the profile.
struct AadhaarVerificationEvent {
    QString url;
    bool operator==(const AadhaarVerificationEvent&) const = default;
};
struct UpdateProfileImage {
    bool operator==(const UpdateProfileImage&) const = default;
};
struct UpdateInfoFieldsEvent {
    bool operator==(const UpdateInfoFieldsEvent&) const = default;
};

using UpdateProfileEvent = std::variant<UpdateProfileData, InitiateProfileUpdate, AadhaarVerificationEvent,
                                        UpdateProfileImage, UpdateInfoFieldsEvent>;

}  // namespace app
