#pragma once

#include <functional>

#include "app/blocs/profile/update_profile_event.h"
#include "app/blocs/profile/update_profile_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Changes the signed-in user's profile on the server and keeps the stored session in step: a
// changed phone needs a code first, a changed name or photo does not. Also records an uploaded
// identity document. Every request ends in a state a screen can close its wait dialog on.
class UpdateProfileBloc : public platform::Bloc<UpdateProfileEvent, UpdateProfileState> {
public:
    // Whether a new phone number may be sent a code: the forms' own phone rule.
    using PhoneCheck = std::function<bool(const QString& phone)>;

    // `network` must outlive the state machine.
    UpdateProfileBloc(NetworkHelper& network, PhoneCheck isPhoneValid);

    static constexpr const char* kNotAvailable = "This profile change is not available in this app.";

private:
    QCoro::Task<> onUpdateProfileData(UpdateProfileData event, Emit emit);
    QCoro::Task<> onInitiateProfileUpdate(InitiateProfileUpdate event, Emit emit);
    QCoro::Task<> onAadhaarVerification(AadhaarVerificationEvent event, Emit emit);
    QCoro::Task<> notAvailable(bool showLoading, Emit emit);

    NetworkHelper& m_network;
    PhoneCheck m_isPhoneValid;
};

}  // namespace app
