#pragma once

#include "app/models/brevanto_data.h"
#include "app/models/sign_in_data.h"

namespace app {

// A multi-institute sign-in's answer: the session and the institute the app is then pointed at
// (the sign-in's state machine does that before it reports success).
struct BrevantoSignIn {
    SignInData session;
    BrevantoData institute;
};

}  // namespace app
