/*
 * Handles a profile change in two steps: InitiateProfileUpdate compares the form with the old
 * values and answers whether nothing, a plain update or a phone code is needed, and
 * UpdateProfileData sends the change itself. A document's address goes out in one step. Both
 * sending handlers read the stored session first, treat a status other than 200 as an error with
 * the server's text, and update local storage only after a 200 and before telling success.
 * Exceptions in the handlers' try blocks become UpdateProfileError.
 */
#include "app/blocs/profile/update_profile_bloc.h"

#include <stdexcept>

#include "app/api/network_helper.h"
#include "app/models/update_response.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

std::string profileText(const QString& value) { return value.toStdString(); }

// Throws when no user record is stored, so it is called inside a try block, where the failure
// becomes an error state. The record is returned as a copy.
SignInData requireSession() {
    std::optional<SignInData> record = LocalRepo::getUserData();
    if (!record) throw std::runtime_error("No signed-in user");
    return *record;
}

// Called only from catch blocks, since it takes its text from the exception being handled.
UpdateProfileError profileFailed() { return UpdateProfileError{platform::currentExceptionText()}; }

}  // namespace

UpdateProfileBloc::UpdateProfileBloc(NetworkHelper& network, PhoneCheck isPhoneValid)
    : Bloc(UpdateProfileInitial{}), m_network(network), m_isPhoneValid(std::move(isPhoneValid)) {
    on<UpdateProfileData>(
        [this](const UpdateProfileData& e, Emit emit) { return onUpdateProfileData(e, emit); });
    on<InitiateProfileUpdate>(
        [this](const InitiateProfileUpdate& e, Emit emit) { return onInitiateProfileUpdate(e, emit); });
    on<AadhaarVerificationEvent>(
        [this](const AadhaarVerificationEvent& e, Emit emit) { return onAadhaarVerification(e, emit); });
    on<UpdateProfileImage>(
        [this](const UpdateProfileImage&, Emit emit) { return notAvailable(false, emit); });
    on<UpdateInfoFieldsEvent>(
        [this](const UpdateInfoFieldsEvent&, Emit emit) { return notAvailable(true, emit); });
}

QCoro::Task<> UpdateProfileBloc::onUpdateProfileData(UpdateProfileData event, Emit emit) {
    emit(UpdateProfileLoading{});
    try {
        const SignInData record = requireSession();
        const QString deviceId = co_await Utility::getDeviceId();
        NetworkHelper::Params params = {{"name", profileText(event.name)},
                                        {"phone", profileText(event.phone)},
                                        {"userid", record.userid},
                                        {"district", profileText(event.district)},
                                        {"mydeviceid", profileText(deviceId)},
                                        {"update_type", "PROFILE_UPDATE"},
                                        {"devicetoken", record.token}};
        // A present but empty address counts as no photo: photo_url is left out of the request,
        // and the local update gets nullopt.
        const bool withPhoto = event.photoUrl && !event.photoUrl->isEmpty();
        if (withPhoto) params["photo_url"] = profileText(*event.photoUrl);
        const UpdateResponse answer = co_await m_network.postUpdateProfile(std::move(params));
        // A request that completes can still carry a refusal, so the stored session stays
        // untouched unless the status is 200.
        if (answer.status != 200) {
            emit(UpdateProfileError{QString::fromStdString(answer.data)});
            co_return;
        }
        // Stored before the success is told, so the screen that opens next reads the new name.
        LocalRepo::updateUserData(
            profileText(event.name), profileText(event.phone),
            withPhoto ? std::optional<std::string>(profileText(*event.photoUrl)) : std::nullopt);
        emit(UpdateProfileSuccess{});
    } catch (...) {
        emit(profileFailed());
    }
}

QCoro::Task<> UpdateProfileBloc::onInitiateProfileUpdate(InitiateProfileUpdate event, Emit emit) {
    emit(UpdateProfileLoading{});
    const bool samePhone = event.newPhone == event.oldPhone;
    // An address of blanks alone counts as no photo. With the phone unchanged and no photo, a name
    // going from "Ana" to "Anna" gives UpdateOnlyName, and an equal name gives NoChanges.
    const bool noPhoto = !event.newPhotoUrl || event.newPhotoUrl->trimmed().isEmpty();
    if (samePhone && event.newName == event.oldName && noPhoto) {
        emit(NoChanges{});
        co_return;
    }
    // Also reached when only the photo is new; nothing is sent from here.
    if (samePhone) {
        emit(UpdateOnlyName{event.newPhotoUrl});
        co_return;
    }
    // The function object is tested first because calling an empty std::function throws; without a
    // check, each changed number is refused.
    if (!m_isPhoneValid || !m_isPhoneValid(event.newPhone)) {
        emit(InvalidPhoneNumber{});
        co_return;
    }
    try {
        const QString deviceId = co_await Utility::getDeviceId();
        NetworkHelper::Params params = {{"phone", profileText(event.newPhone)},
                                        {"device_id", profileText(deviceId)}};
        co_await m_network.requestOtpForProfileUpdate(std::move(params));
        emit(VerifyPhoneForProfileUpdate{});
    } catch (...) {
        // The screen waits under its wait dialog: it must hear that no code went out.
        emit(profileFailed());
    }
}

QCoro::Task<> UpdateProfileBloc::onAadhaarVerification(AadhaarVerificationEvent event, Emit emit) {
    emit(UpdateProfileLoading{});
    try {
        const SignInData record = requireSession();
        const QString deviceId = co_await Utility::getDeviceId();
        // Name and phone come from the stored record, so the document's address is the only value
        // taken from the event.
        NetworkHelper::Params params = {
            {"name", record.name},         {"phone", record.phone},
            {"userid", record.userid},     {"mydeviceid", profileText(deviceId)},
            {"devicetoken", record.token}, {"aadhar_image_url", profileText(event.url)}};
        const UpdateResponse answer = co_await m_network.postUpdateProfile(std::move(params));
        if (answer.status != 200) {
            emit(UpdateProfileError{QString::fromStdString(answer.data)});
            co_return;
        }
        LocalRepo::updateUserProfileData(m_network, profileText(event.url));
        emit(AadhaarVerified{});
    } catch (...) {
        emit(profileFailed());
    }
}

QCoro::Task<> UpdateProfileBloc::notAvailable(bool showLoading, Emit emit) {
    // Nothing of this app sends these; they answer at once and send nothing.
    if (showLoading) emit(UpdateProfileLoading{});
    emit(UpdateProfileError{QString::fromLatin1(kNotAvailable)});
    // Needed although nothing is awaited: it makes the function a coroutine, so it yields a
    // finished task like the other handlers.
    co_return;
}

}  // namespace app
