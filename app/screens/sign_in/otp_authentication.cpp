/*
 * Lets the user enter a received code, and sends verify and resend requests to the shared
 * OtpAuthenticationBloc. Requests go out through onNext and onResend, which set m_waiting; answers
 * come back through the subscription to onState, which always refreshes the busy look but shows a
 * message or leaves the screen only while m_waiting is set. Both request methods do nothing while
 * the bloc is loading, so one request runs at a time. The OtpCountdown runs beside this and drives
 * the timer label and the resend block.
 */
#include "app/screens/sign_in/otp_authentication.h"
#include "app/screens/screen_choice.h"

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/otp_countdown.h"
#include "app/screens/sign_in/otp_input.h"
#include "app/screens/sign_in/sign_in_flow.h"
#include "app/ui/go_back.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

OtpAuthentication::OtpAuthentication(QString phoneOrEmail, bool login, QWidget* parent)
    : OpeningBackdrop(parent), m_phoneOrEmail(std::move(phoneOrEmail)), m_login(login) {
    setObjectName(QStringLiteral("OtpAuthentication"));
    m_otp = platform::BlocProvider::lookup<OtpAuthenticationBloc>(this);
    m_subscription = m_otp->listen([this](const OtpAuthenticationState&) { onState(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(new GoBack(this), 0, Qt::AlignLeft);
    column->addStretch();
    auto* logo = appLogo({230, 230}, this);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    auto* sentTo = new QLabel(u"OTP has been successfully sent to "_qs + m_phoneOrEmail, this);
    sentTo->setObjectName(QStringLiteral("sentTo"));
    sentTo->setWordWrap(true);
    sentTo->setAlignment(Qt::AlignCenter);
    column->addWidget(sentTo);
    m_input = new OtpInput(this);
    // The input's validator accepts zero to four digits, so Enter also arrives here with a short
    // code; onNext does the length check.
    connect(m_input, &QLineEdit::returnPressed, this, &OtpAuthentication::onNext);
    column->addWidget(m_input, 0, Qt::AlignHCenter);
    m_next = new LoginButton(
        u"Next"_qs, [this] { onNext(); }, false, this);
    column->addWidget(m_next, 0, Qt::AlignHCenter);
    m_loading = new Loading(this);
    m_loading->hide();
    column->addWidget(m_loading, 0, Qt::AlignHCenter);
    m_countdownLabel = new QLabel(this);
    m_countdownLabel->setObjectName(QStringLiteral("countdown"));
    column->addWidget(m_countdownLabel, 0, Qt::AlignHCenter);

    m_resend = new QWidget(this);
    auto* resendColumn = new QVBoxLayout(m_resend);
    resendColumn->addWidget(new QLabel(u"Didn't receive the OTP?"_qs, m_resend), 0, Qt::AlignHCenter);
    m_resendButton = new QPushButton(u"Resend OTP"_qs, m_resend);
    m_resendButton->setCursor(Qt::PointingHandCursor);
    m_resendButton->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: red; border: none;"
                       " border-radius: 6px; padding: 8px 16px; }"));
    connect(m_resendButton, &QPushButton::clicked, this, &OtpAuthentication::onResend);
    resendColumn->addWidget(m_resendButton, 0, Qt::AlignHCenter);
    column->addWidget(m_resend);
    column->addStretch();

    m_countdown = new OtpCountdown(this);
    // Connect before start(): start() emits changed() at once, and that first call of
    // showCountdown fills the label and hides the resend block.
    connect(m_countdown, &OtpCountdown::changed, this, &OtpAuthentication::showCountdown);
    m_countdown->start();
}

// Child objects are deleted later, by the base class destructor, so m_countdown is still valid
// here. Stopping it first means no tick can reach a half-destroyed screen.
OtpAuthentication::~OtpAuthentication() { m_countdown->stop(); }

void OtpAuthentication::showCountdown() {
    m_countdownLabel->setText(m_countdown->text());
    m_resend->setVisible(m_countdown->showResend());
}

void OtpAuthentication::mousePressEvent(QMouseEvent* event) {
    // A tap beside the fields puts the keyboard away.
    UIHelper::hideKeyboard();
    m_input->clearFocus();
    OpeningBackdrop::mousePressEvent(event);
}

void OtpAuthentication::onNext() {
    if (std::holds_alternative<OtpAuthLoading>(m_otp->state())) return;
    const QString otp = m_input->text();
    // A short code is dropped silently: with three digits typed, nothing is sent and no message
    // appears.
    if (UIHelper::isStringNOE(otp) || otp.size() != OtpInput::kLength) return;
    // Set before the event is added, so that an answer is recognised as this screen's own however
    // soon it comes.
    m_waiting = true;
    m_otp->add(VerifyOtp{m_phoneOrEmail, otp, m_login});
}

void OtpAuthentication::onResend() {
    // While a code is being checked, that check's answer decides; a new code would only race it.
    if (std::holds_alternative<OtpAuthLoading>(m_otp->state())) return;
    // The wait starts over with the request and not with its answer, so a resend that fails also
    // runs a new count from 60.
    m_countdown->start();
    m_waiting = true;
    m_otp->add(ResendOtpVia{u"text"_qs, m_phoneOrEmail});
}

void OtpAuthentication::onState() {
    const OtpAuthenticationState& state = m_otp->state();
    const bool busy = std::holds_alternative<OtpAuthLoading>(state);
    // The busy look follows the bloc whoever made the request, because a request from elsewhere
    // blocks onNext and onResend as well.
    m_next->setLoading(busy);
    m_loading->setVisible(busy);
    m_resendButton->setEnabled(!busy);
    // Loading is only a step on the way to an answer, so m_waiting has to survive it.
    if (!m_waiting || busy) return;
    // Cleared before the answer is handled, so a later state does not show the message or open the
    // next screen a second time. The last branch sets it again.
    m_waiting = false;
    if (const auto* resent = std::get_if<OtpResent>(&state)) {
        UIHelper::showMessage(this, QString::fromStdString(resent->message));
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
        UIHelper::showMessage(this, QString::fromStdString(error->message));
    } else if (std::holds_alternative<InvalidOtp>(state)) {
        UIHelper::showMessage(this, u"Invalid OTP"_qs);
    } else if (std::holds_alternative<IncompleteUser>(state)) {
        // The code was accepted but the account has no registration yet; the same identifier is
        // handed on to the form.
        moveTo(
            this, [this] { return ScreenChoice::getOTPRegistrationScreen(m_phoneOrEmail); },
            u"OTP registration"_qs);
    } else if (std::holds_alternative<ValidOtp>(state)) {
        platform::fireAndForget(SignInFlow::enterApp(this), u"Home after OTP sign-in"_qs);
    } else {
        m_waiting = true;  // not an answer to this screen's request
    }
}

}  // namespace app
