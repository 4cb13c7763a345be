#pragma once

#include <QColor>
#include <QString>
#include <vector>

class QWidget;

namespace app {

// The flavor's choice among screens: the welcome screen of a signed-out user, the registration
// form after an OTP check and the screen a sign-in ends on.
class ScreenChoice {
public:
    ScreenChoice() = delete;

    // The welcome screen of a signed-out user, as the flavor chooses it. The client designs
    // are made from their routes, without their headers.
    struct WelcomeScreenChoice {
        enum class Kind {
            opening,
            kobrivalStyleOpening,   // with one to three colours: text, border, button
            valdomentStyleOpening,  // with one colour
            lumcrestLoginOnboarding,
            plimsworthWelcomeScreen,
            orvallisWelcomeScreen,
            rastwellLoginOnboarding,
            sorvinekOnboardingScreen,
        };
        Kind kind = Kind::opening;
        std::vector<QColor> colors;
    };
    // This flavor has no entry of its own: the opening screen.
    static WelcomeScreenChoice welcomeScreenChoice() { return {}; }
    static QWidget* getCustomWelcomeScreen();
    static QWidget* welcomeScreenFor(const WelcomeScreenChoice& choice);
    // The registration form after an OTP check found an incomplete account, made with the
    // phone number or e-mail address the user signed in with.
    static QWidget* getOTPRegistrationScreen(const QString& phoneOrEmail);
    // The flavor's choice of that form; this flavor has the plain sign-up form.
    enum class RegistrationScreenChoice { otpSignUp, tarvoskOtpSignUpRegistration };
    static RegistrationScreenChoice registrationScreenChoice() { return RegistrationScreenChoice::otpSignUp; }
    static QWidget* registrationScreenFor(RegistrationScreenChoice choice, const QString& phoneOrEmail);

    // The screen opened in place of every route once a sign-in's steps are done: home, or for
    // the flavor that asks its users' age, the confirmation, which opens home above itself.
    enum class PostSignInChoice { home, plimsworthLoginDisclaimer };
    static PostSignInChoice postSignInChoice() { return PostSignInChoice::home; }
    static QWidget* postSignInScreen();
    static QWidget* postSignInScreenFor(PostSignInChoice choice);
};

}  // namespace app
