/*
 * Takes an e-mail address or phone number and routes the user by whether an account exists. onNext
 * validates the text and sends CheckExistingUser; onAuthenticationState then opens the login
 * options, requests an OTP or asks for a phone number; onOtpState opens the code screen once the
 * OTP is sent. m_checking ties an existence answer to this form's request, m_checked keeps the
 * text it was made for, and m_listening tells whether OTP states concern this form.
 */
#include "app/screens/sign_in/new_login_opening.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/core/errors/error_logger.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/sign_in/guest_login_button.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/login_options_screen.h"
#include "app/screens/sign_in/opening_backdrop.h"
#include "app/screens/sign_in/otp_authentication.h"
#include "app/ui/input_field.h"
#include "platform/bloc/bloc_provider.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace app {

namespace {

// Without a flavor configuration the problem is logged and the mobile number hint is used, so the
// form can still be built.
QString hintText() {
    if (!FlavorConfig::exists()) {
        ErrorLogger::log(AppErrorCode::login_flavorConfigDidChangeDependenciesError,
                         {std::nullopt,
                          QString(),
                          {{u"screen"_qs, u"NewLoginOpening"_qs},
                           {u"method"_qs, u"didChangeDependencies"_qs},
                           {u"flavorConfigNull"_qs, true},
                           {u"flavorValue"_qs, QString()}}});
        return u"Enter mobile number"_qs;
    }
    return FlavorConfig::instance().enableEmailSignUp ? u"Enter email or number"_qs
                                                      : u"Enter mobile number"_qs;
}

}  // namespace

NewLoginOpening::NewLoginOpening(QWidget* labelWidget, QWidget* bottomWidget, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("NewLoginOpening"));
    m_listening = true;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addStretch();
    column->addWidget(OpeningBackdrop::appLogo({250, 250}, this), 0, Qt::AlignHCenter);
    // A given label takes the place of the default title; the bottom widget further down is simply
    // left out when null.
    if (labelWidget) {
        column->addWidget(labelWidget, 0, Qt::AlignHCenter);
    } else {
        auto* title = new QLabel(u"Login to continue"_qs, this);
        title->setObjectName(QStringLiteral("title"));
        title->setStyleSheet(StyleHelper::mainHeadingStyle().css());
        column->addWidget(title, 0, Qt::AlignHCenter);
    }

    InputField::Params input;
    input.hintText = hintText();
    input.keyboardType = KeyboardType::emailAddress;
    // Editing after a move to another screen and back makes the form react to OTP states again.
    input.onChanged = [this](const QString&) { m_listening = true; };
    input.onSubmitted = [this] { onNext(); };
    m_field = new InputField(std::move(input), this);
    UIHelper::addToForm(column, m_field);
    if (bottomWidget) column->addWidget(bottomWidget, 0, Qt::AlignHCenter);

    m_next = new LoginButton(
        u"Next"_qs, [this] { onNext(); }, false, this);
    UIHelper::addToForm(column, m_next);
    m_guest = new GuestLoginButton(this);
    column->addWidget(m_guest, 0, Qt::AlignHCenter);
    column->addStretch();

    try {
        m_authentication = platform::BlocProvider::lookup<AuthenticationBloc>(this);
        m_otp = platform::BlocProvider::lookup<OtpAuthenticationBloc>(this);
    } catch (const std::logic_error& error) {
        ErrorLogger::log(AppErrorCode::login_authBlocInitializationFailed,
                         {QString::fromUtf8(error.what()),
                          QString(),
                          {{u"screen"_qs, u"NewLoginOpening"_qs}, {u"method"_qs, u"initState"_qs}}});
        // Shown once the form is on its screen.
        QTimer::singleShot(0, this, [this] {
            UIHelper::showMessage(this, u"Some error occurred. Please try opening the app"_qs);
        });
        // The form stays on screen but without subscriptions. If the first lookup failed,
        // m_authentication is null and onNext returns at once.
        return;
    }
    m_authenticationSubscription =
        m_authentication->listen([this](const AuthenticationState&) { onAuthenticationState(); });
    m_otpSubscription = m_otp->listen([this](const OtpAuthenticationState&) { onOtpState(); });

    // Back in the foreground: the form may react again, if it is the one on show.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible()) m_listening = true;
    });
}

NewLoginOpening::~NewLoginOpening() { m_listening = false; }

QLineEdit* NewLoginOpening::input() const { return m_field->lineEdit(); }

void NewLoginOpening::onNext() {
    if (!m_authentication) return;
    if (std::holds_alternative<Authenticating>(m_authentication->state())) return;
    const QString text = m_field->text();
    const bool international = FlavorConfig::instance().allowInternationalPhoneNumberForLogin;
    // Refused only if it is neither a phone number nor an e-mail address. An e-mail passes even
    // where the flavor has no e-mail sign-up, because an existing user may still sign in with it;
    // new users are sorted out after the check.
    if (!FormValidator::isPhoneValid(text, international) && !FormValidator::isEmailValid(text)) {
        UIHelper::showMessage(this, QString::fromLatin1(kInvalidInput));
        return;
    }
    m_listening = true;
    m_checking = true;
    // Later steps use this copy and not the field, which can be edited while the check is running.
    m_checked = text;
    m_authentication->add(CheckExistingUser{text});
}

void NewLoginOpening::requestOtp(const QString& text) { m_otp->add(RequestOtp{text}); }

void NewLoginOpening::onAuthenticationState() {
    const AuthenticationState& state = m_authentication->state();
    // Authenticating is only the start of the check, so m_checking stays set until a later state
    // brings the result.
    if (!m_checking || std::holds_alternative<Authenticating>(state)) return;
    m_checking = false;
    const FlavorConfig& flavor = FlavorConfig::instance();
    if (std::holds_alternative<UserExists>(state)) {
        if (flavor.passwordInRegistration) {
            // The options screen requests the OTP and reacts to it itself. If this form went on
            // listening, the same OtpSent could open a second code screen from here.
            m_listening = false;
            moveTo(
                this, [this] { return new LoginOptionsScreen(m_checked); }, u"LoginOptionsScreen"_qs);
        } else {
            requestOtp(m_checked);
        }
    } else if (std::holds_alternative<NewUser>(state)) {
        if (!flavor.enableEmailSignUp && !FormValidator::isPhoneValid(m_checked)) {
            m_field->lineEdit()->clear();
            UIHelper::showMessage(
                this, u"No user found for this email \nPlease enter you mobile number to Sign Up"_qs);
        } else {
            requestOtp(m_checked);
        }
    }
    // A failed existence check shows nothing here; "Next" works again.
}

void NewLoginOpening::onOtpState() {
    if (!m_listening) return;
    const OtpAuthenticationState& state = m_otp->state();
    if (std::holds_alternative<OtpSent>(state)) {
        // Off before the move, so a resend from the code screen does not open another one. Editing
        // the field, pressing "Next" or returning to the foreground with the form visible turns it
        // on again.
        m_listening = false;
        moveTo(
            this, [this] { return new OtpAuthentication(m_checked, false); }, u"OtpAuthentication"_qs);
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
        UIHelper::showMessage(this, QString::fromStdString(error->message));
    }
}

}  // namespace app
