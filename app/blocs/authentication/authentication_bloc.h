#pragma once

#include <optional>
#include <string>

#include "app/blocs/authentication/authentication_event.h"
#include "app/blocs/authentication/authentication_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Password sign-in and the session: whether a user is signed in, whether an account exists,
// password sign-in (also for the multi-institute mode), the guest sign-in, the three steps of a password
// reset, disabling the account, logout and the end of a session the server reported as expired. Handlers run
// concurrently; each emits its final state when its own requests are done.
class AuthenticationBloc : public platform::Bloc<AuthenticationEvent, AuthenticationState> {
public:
    // `network` must outlive the state machine.
    explicit AuthenticationBloc(NetworkHelper& network);

    static constexpr const char* kSessionExpiredMessage =
        "Your session has expired. Please login again to continue.";
    static constexpr const char* kCreateAccountUnavailable =
        "Creating an account here is not available in this app.";

private:
    QCoro::Task<> onLoginUser(LoginUser event, Emit emit);
    QCoro::Task<> onBrevantoLoginUser(BrevantoLoginUser event, Emit emit);
    QCoro::Task<> onGuestLoginUser(Emit emit);
    QCoro::Task<> onSessionExpired(Emit emit);
    // Runs one sign-in request and keeps its session: stored, login record written, modes
    // recomputed; a failure after the store takes the session back.
    QCoro::Task<> signIn(std::function<QCoro::Task<SignInData>()> request, Emit emit);
    // Sends the request of one reset step and emits `done` once it is answered.
    template <typename Call>
    QCoro::Task<> simpleStep(Call call, AuthenticationState done, Emit emit);

    NetworkHelper& m_network;
    // Set while an expiry is being handled, so a burst of 401 answers ends the session once.
    bool m_expiryInProgress = false;
    // The token of the session last ended by expiry ("" once its store is clear): answers of
    // requests sent under it that come back later find nothing left to end.
    std::optional<std::string> m_expiredAuthorization;
};

}  // namespace app
