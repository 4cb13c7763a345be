#pragma once

#include "app/blocs/otp_authentication/otp_authentication_event.h"
#include "app/blocs/otp_authentication/otp_authentication_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;
struct OtpSignInResponseModel;

// Sign-in by one-time password: sending the code, checking it, sending it again, completing the
// registration of a user the check found without a name, and checking the code of a changed
// phone number. Serves the multi-institute mode too.
class OtpAuthenticationBloc : public platform::Bloc<OtpAuthenticationEvent, OtpAuthenticationState> {
public:
    // `network` must outlive the state machine.
    explicit OtpAuthenticationBloc(NetworkHelper& network);

    // A name the server gives an account that has not registered yet.
    static bool isIncompleteName(const QString& name);

private:
    QCoro::Task<> onVerifyOtp(VerifyOtp event, Emit emit);
    QCoro::Task<> onVerifyOtpForBrevanto(VerifyOtpForBrevanto event, Emit emit);
    QCoro::Task<> onRegisterUserThroughOtp(RegisterUserThroughOtp event, Emit emit);
    QCoro::Task<> onVerifyOtpForProfileUpdate(VerifyOtpForProfileUpdate event, Emit emit);
    QCoro::Task<> sendOtp(nlohmann::ordered_json params, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
