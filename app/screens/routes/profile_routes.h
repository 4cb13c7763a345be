#pragma once

#include <QString>

#include "app/models/update_profile_params.h"
#include "app/screens/routes/any_route.h"
#include "app/screens/routes/route.h"

namespace app {

// The signed-in user's profile changed, from the profile as it is now.
struct UpdateProfileRoute {
    static constexpr QStringView name = u"UpdateProfile";
    UpdateProfileParams profile;
};
QWidget* makeScreen(const UpdateProfileRoute& route);

// The identity document a paid course asks for; `next` replaces it once the document is on record.
struct AadhaarVerificationRoute {
    static constexpr QStringView name = u"AadhaarVerification";
    QString title = QStringLiteral("Aadhaar Verification");
    AnyRoute next;
};
QWidget* makeScreen(const AadhaarVerificationRoute& route);

}  // namespace app
