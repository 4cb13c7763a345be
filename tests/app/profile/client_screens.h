#pragma once

#include <QStringView>
#include <QWidget>

#include "app/screens/navigate.h"
#include "app/screens/routes/sign_in_routes.h"

namespace profile_test {

// A client flavor's welcome screen (or the age confirmation) made from its route, picked by the
// route's name; null for another name.
inline QWidget* clientScreen(QStringView name) {
    using namespace app;
    if (name == LumcrestLoginOnboardingRoute::name) return screenFor(LumcrestLoginOnboardingRoute{});
    if (name == PlimsworthWelcomeRoute::name) return screenFor(PlimsworthWelcomeRoute{});
    if (name == OrvallisWelcomeRoute::name) return screenFor(OrvallisWelcomeRoute{});
    if (name == RastwellLoginOnboardingRoute::name) return screenFor(RastwellLoginOnboardingRoute{});
    if (name == SorvinekOnboardingRoute::name) return screenFor(SorvinekOnboardingRoute{});
    if (name == PlimsworthLoginDisclaimerRoute::name) return screenFor(PlimsworthLoginDisclaimerRoute{});
    return nullptr;
}

}  // namespace profile_test
