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
    : OpeningBackdrop(parent), phoneOrEmail_(std::move(phoneOrEmail)), login_(login) {
    setObjectName(QStringLiteral("OtpAuthentication"));
    otp_ = platform::BlocProvider::lookup<OtpAuthenticationBloc>(this);
    subscription_ = otp_->listen([this](const OtpAuthenticationState&) { onState(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(new GoBack(this), 0, Qt::AlignLeft);
    column->addStretch();
    auto* logo = appLogo({230, 230}, this);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    auto* sentTo = new QLabel(u"OTP has been successfully sent to "_qs + phoneOrEmail_, this);
    sentTo->setObjectName(QStringLiteral("sentTo"));
    sentTo->setWordWrap(true);
    sentTo->setAlignment(Qt::AlignCenter);
    column->addWidget(sentTo);
    input_ = new OtpInput(this);
    connect(input_, &QLineEdit::returnPressed, this, &OtpAuthentication::onNext);
    column->addWidget(input_, 0, Qt::AlignHCenter);
    next_ = new LoginButton(u"Next"_qs, [this] { onNext(); }, false, this);
    column->addWidget(next_, 0, Qt::AlignHCenter);
    loading_ = new Loading(this);
    loading_->hide();
    column->addWidget(loading_, 0, Qt::AlignHCenter);
    countdownLabel_ = new QLabel(this);
    countdownLabel_->setObjectName(QStringLiteral("countdown"));
    column->addWidget(countdownLabel_, 0, Qt::AlignHCenter);

    resend_ = new QWidget(this);
    auto* resendColumn = new QVBoxLayout(resend_);
    resendColumn->addWidget(new QLabel(u"Didn't receive the OTP?"_qs, resend_), 0, Qt::AlignHCenter);
    resendButton_ = new QPushButton(u"Resend OTP"_qs, resend_);
    resendButton_->setCursor(Qt::PointingHandCursor);
    resendButton_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: red; border: none;"
                                                " border-radius: 6px; padding: 8px 16px; }"));
    connect(resendButton_, &QPushButton::clicked, this, &OtpAuthentication::onResend);
    resendColumn->addWidget(resendButton_, 0, Qt::AlignHCenter);
    column->addWidget(resend_);
    column->addStretch();

    countdown_ = new OtpCountdown(this);
    connect(countdown_, &OtpCountdown::changed, this, &OtpAuthentication::showCountdown);
    countdown_->start();
}

OtpAuthentication::~OtpAuthentication() { countdown_->stop(); }

void OtpAuthentication::showCountdown() {
    countdownLabel_->setText(countdown_->text());
    resend_->setVisible(countdown_->showResend());
}

void OtpAuthentication::mousePressEvent(QMouseEvent* event) {
    // A tap beside the fields puts the keyboard away.
    UIHelper::hideKeyboard();
    input_->clearFocus();
    OpeningBackdrop::mousePressEvent(event);
}

void OtpAuthentication::onNext() {
    if (std::holds_alternative<OtpAuthLoading>(otp_->state())) return;
    const QString otp = input_->text();
    if (UIHelper::isStringNOE(otp) || otp.size() != OtpInput::kLength) return;
    waiting_ = true;
    otp_->add(VerifyOtp{phoneOrEmail_, otp, login_});
}

void OtpAuthentication::onResend() {
    countdown_->start();
    waiting_ = true;
    otp_->add(ResendOtpVia{u"text"_qs, phoneOrEmail_});
}

void OtpAuthentication::onState() {
    const OtpAuthenticationState& state = otp_->state();
    const bool busy = std::holds_alternative<OtpAuthLoading>(state);
    next_->setLoading(busy);
    loading_->setVisible(busy);
    if (!waiting_ || busy) return;
    waiting_ = false;
    if (const auto* resent = std::get_if<OtpResent>(&state)) {
        UIHelper::showMessage(this, QString::fromStdString(resent->message));
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
        UIHelper::showMessage(this, QString::fromStdString(error->message));
    } else if (std::holds_alternative<InvalidOtp>(state)) {
        UIHelper::showMessage(this, u"Invalid OTP"_qs);
    } else if (std::holds_alternative<IncompleteUser>(state)) {
        moveTo(this, [this] { return ScreenChoice::getOTPRegistrationScreen(phoneOrEmail_); }, u"OTP registration"_qs);
    } else if (std::holds_alternative<ValidOtp>(state)) {
        platform::fireAndForget(SignInFlow::enterApp(this), u"Home after OTP sign-in"_qs);
    } else {
        waiting_ = true;  // not an answer to this screen's request
    }
}

}  // namespace app
