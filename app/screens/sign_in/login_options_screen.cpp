/*
 * Offers two ways to sign in for an address already entered: one button opens the password form
 * with it, the other requests an OTP. The OTP answer comes through the OtpAuthenticationBloc to
 * onOtpState, which opens the code screen or shows the error. m_listening decides whether this
 * screen reacts to those states; it is on from construction, goes off on the move to the code
 * screen, and comes on again with the next OTP press.
 */
#include "app/screens/sign_in/login_options_screen.h"

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/sign_in/login.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/otp_authentication.h"
#include "app/ui/go_back.h"
#include "platform/bloc/bloc_provider.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

LoginOptionsScreen::LoginOptionsScreen(QString emailOrPhone, QWidget* parent)
    : OpeningBackdrop(parent), m_emailOrPhone(std::move(emailOrPhone)) {
    setObjectName(QStringLiteral("LoginOptionsScreen"));
    m_listening = true;
    m_otp = platform::BlocProvider::lookup<OtpAuthenticationBloc>(this);
    m_subscription = m_otp->listen([this](const OtpAuthenticationState&) { onOtpState(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(new GoBack(this), 0, Qt::AlignLeft);
    column->addStretch();
    column->addWidget(appLogo({250, 250}, this), 0, Qt::AlignHCenter);
    auto* title = new QLabel(u"Login via:"_qs, this);
    title->setStyleSheet(StyleHelper::mainHeadingStyle().css());
    column->addWidget(title, 0, Qt::AlignHCenter);

    m_password = new LoginButton(
        u"Password"_qs,
        [this] {
            moveTo(
                this, [this] { return new Login(m_emailOrPhone); }, u"Login"_qs);
        },
        false, this);
    m_otpButton = new LoginButton(
        u"OTP"_qs,
        [this] {
            // Armed again before the request, because an earlier OtpSent has switched it off and
            // the new answer would otherwise be ignored.
            m_listening = true;
            m_otp->add(RequestOtp{m_emailOrPhone});
        },
        false, this);
    for (QPushButton* button : {m_password, m_otpButton}) {
        // Replaces the button's own range of up to 500 wide, so both choices have the same size.
        button->setFixedSize(300, 50);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

LoginOptionsScreen::~LoginOptionsScreen() { m_listening = false; }

void LoginOptionsScreen::onOtpState() {
    if (!m_listening) return;
    const OtpAuthenticationState& state = m_otp->state();
    if (std::holds_alternative<OtpSent>(state)) {
        // Switched off before the move, so another OtpSent, such as after a resend, does not push
        // a second code screen. An error leaves it on, and further errors still show.
        m_listening = false;
        moveTo(
            this, [this] { return new OtpAuthentication(m_emailOrPhone, true); }, u"OtpAuthentication"_qs);
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
        UIHelper::showMessage(this, QString::fromStdString(error->message));
    }
}

}  // namespace app
