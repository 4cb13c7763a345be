#pragma once

#include "app/screens/routes/route.h"

namespace app {

// The client flavors' welcome screens, in place of the opening screen.
struct LumcrestLoginOnboardingRoute {
    static constexpr QStringView name = u"LumcrestLoginOnboarding";
};
QWidget* makeScreen(const LumcrestLoginOnboardingRoute& route);

struct PlimsworthWelcomeRoute {
    static constexpr QStringView name = u"PlimsworthWelcomeScreen";
};
QWidget* makeScreen(const PlimsworthWelcomeRoute& route);

struct OrvallisWelcomeRoute {
    static constexpr QStringView name = u"OrvallisWelcomeScreen";
};
QWidget* makeScreen(const OrvallisWelcomeRoute& route);

struct RastwellLoginOnboardingRoute {
    static constexpr QStringView name = u"RastwellLoginOnboarding";
};
QWidget* makeScreen(const RastwellLoginOnboardingRoute& route);

struct SorvinekOnboardingRoute {
    static constexpr QStringView name = u"SorvinekOnboardingScreen";
};
QWidget* makeScreen(const SorvinekOnboardingRoute& route);

// The age confirmation after sign-in of the flavor that asks for it; it opens home.
struct PlimsworthLoginDisclaimerRoute {
    static constexpr QStringView name = u"PlimsworthLoginDisclaimerScreen";
};
QWidget* makeScreen(const PlimsworthLoginDisclaimerRoute& route);

}  // namespace app
