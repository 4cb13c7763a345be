#pragma once

#include <functional>
#include <memory>

#include "app/blocs/live/hand_raise_state.h"
#include "app/blocs/live/rtc_engine.h"
#include "app/firebase/firebase_helper.h"
#include "platform/bloc/bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

// The student's raised hand in a live class, at the app root. A raised hand's status is followed
// until the admins answer it: "Accepted" starts the call (its room and token read from the
// database), "Rejected" and "Blocked" end the request. While a call is active the status and the
// admin's mute are followed: a status of "Ended", "Blocked" or "Rejected" ends it.
class HandRaiseBloc : public platform::Bloc<HandRaiseEvent, HandRaiseState> {
public:
    using HelperFactory = std::function<FirebaseHelper()>;
    // The status the admins give a raised hand they take into the call.
    static constexpr const char* kAccepted = "Accepted";

    explicit HandRaiseBloc(
        std::shared_ptr<Permissions> permissions = std::make_shared<Permissions>(),
        HelperFactory makeHelper = [] { return FirebaseHelper(); });
    void close() override;
    // How the machine reaches the database; the call bar writes its hang-up the same way.
    const HelperFactory& helperFactory() const { return m_makeHelper; }

    // Called when the microphone was refused: the screen explains and offers the settings.
    std::function<void()> onMicrophoneRefused;

private:
    void followRequest(const HandRaiseRequested& requested);
    void follow(const HandRaiseActive& active);
    void onStatus(const platform::DataSnapshot& snapshot);
    void onMute(const platform::DataSnapshot& snapshot);

    std::shared_ptr<Permissions> m_permissions;
    HelperFactory m_makeHelper;
    platform::Subscription m_status;
    platform::Subscription m_mute;
};

}  // namespace app
