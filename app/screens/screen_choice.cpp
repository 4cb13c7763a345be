/*
 * Turns the flavor's choices into widgets for the welcome, registration and post-sign-in steps.
 * Each getter reads its choice from the header and passes it to the matching function that takes
 * the choice as a parameter, so a choice other than the flavor's own can be built too. Some
 * screens are constructed directly, and the rest go through screenFor with a route.
 */
#include "app/screens/screen_choice.h"

#include "app/screens/kobrival_style_opening.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "app/screens/routes/sign_in_routes.h"
#include "app/screens/sign_in/otp_sign_up.h"
#include "app/screens/sign_in/tarvosk_otp_sign_up_registration.h"
#include "app/screens/valdoment_style_opening.h"

namespace app {

QWidget* ScreenChoice::getCustomWelcomeScreen() { return welcomeScreenFor(welcomeScreenChoice()); }

QWidget* ScreenChoice::welcomeScreenFor(const WelcomeScreenChoice& choice) {
    using Kind = WelcomeScreenChoice::Kind;
    // Reads a colour by position and gives std::nullopt past the end of the list. With one colour
    // in the list, color(0) holds it while color(1) and color(2) are empty.
    auto color = [&](std::size_t i) -> std::optional<QColor> {
        return i < choice.colors.size() ? std::optional<QColor>(choice.colors[i]) : std::nullopt;
    };
    switch (choice.kind) {
        case Kind::opening:
            break;
        case Kind::kobrivalStyleOpening:
            // Only the first colour gets a fallback here, white; the other two are passed on as
            // optionals, so the constructor sees that they are absent.
            return new KobrivalStyleOpening(color(0).value_or(QColor(Qt::white)), color(1), color(2));
        case Kind::valdomentStyleOpening:
            return new ValdomentStyleOpening(color(0));
        case Kind::lumcrestLoginOnboarding:
            return screenFor(LumcrestLoginOnboardingRoute{});
        case Kind::plimsworthWelcomeScreen:
            return screenFor(PlimsworthWelcomeRoute{});
        case Kind::orvallisWelcomeScreen:
            return screenFor(OrvallisWelcomeRoute{});
        case Kind::rastwellLoginOnboarding:
            return screenFor(RastwellLoginOnboardingRoute{});
        case Kind::sorvinekOnboardingScreen:
            return screenFor(SorvinekOnboardingRoute{});
    }
    // Reached by Kind::opening through its break, and by a value that matches no case.
    return screenFor(OpeningRoute{});
}

QWidget* ScreenChoice::getOTPRegistrationScreen(const QString& phoneOrEmail) {
    return registrationScreenFor(registrationScreenChoice(), phoneOrEmail);
}

QWidget* ScreenChoice::registrationScreenFor(RegistrationScreenChoice choice, const QString& phoneOrEmail) {
    // No flavor of this build hands the place-of-study form a document of places.
    if (choice == RegistrationScreenChoice::tarvoskOtpSignUpRegistration)
        return new TARVOSKOtpSignUpRegistration(phoneOrEmail);
    // The fallback for a choice that is not the one tested above, so a new enumerator gets the
    // plain form until it has a branch.
    return new OtpSignUp(phoneOrEmail);
}

QWidget* ScreenChoice::postSignInScreen() { return postSignInScreenFor(postSignInChoice()); }

QWidget* ScreenChoice::postSignInScreenFor(PostSignInChoice choice) {
    if (choice == PostSignInChoice::plimsworthLoginDisclaimer)
        return screenFor(PlimsworthLoginDisclaimerRoute{});
    return screenFor(HomeRoute{});
}

}  // namespace app
