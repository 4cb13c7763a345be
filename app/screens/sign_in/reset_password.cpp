#include "app/screens/sign_in/reset_password.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/new_login_opening.h"
#include "app/screens/sign_in/password_rule.h"
#include "app/ui/go_back.h"
#include "app/ui/input_field.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace app {

namespace {

InputField* field(const QString& hint, std::optional<KeyboardType> keyboard, QWidget* parent,
                  std::optional<int> maxLength = std::nullopt) {
    InputField::Params params;
    params.hintText = hint;
    params.keyboardType = keyboard;
    params.maxLength = maxLength;
    auto* input = new InputField(std::move(params), parent);
    input->setMaximumWidth(500);
    return input;
}

QWidget* stepPage(std::initializer_list<QWidget*> rows, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (QWidget* row : rows) {
        row->setParent(page);
        column->addWidget(row, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    return page;
}

}  // namespace

ResetPassword::ResetPassword(QWidget* parent) : OpeningBackdrop(parent) {
    setObjectName(QStringLiteral("ResetPassword"));
    authentication_ = platform::BlocProvider::lookup<AuthenticationBloc>(this);
    subscription_ = authentication_->listen([this](const AuthenticationState&) { onState(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new GoBack(this), 0, Qt::AlignLeft);
    column->addWidget(appLogo({200, 200}, this), 0, Qt::AlignHCenter);
    auto* title = new QLabel(u"Reset Password"_qs, this);
    title->setStyleSheet(StyleHelper::mainHeadingStyle().css());
    column->addWidget(title, 0, Qt::AlignHCenter);

    // The organisation id belongs to the multi-institute mode, which this flavor does not use.
    organisation_ = field(u"Enter Organization ID"_qs, KeyboardType::number, this, 7);
    organisation_->setToolTip(u"Organization ID"_qs);
    organisation_->hide();
    emailOrPhone_ = field(u"Enter Mobile Number / Email"_qs, KeyboardType::emailAddress, this);
    emailOrPhone_->setToolTip(u"Mobile Number / Email"_qs);
    send_ = new LoginButton(u"Send OTP"_qs, [this] { onSendOtp(); });
    otp_ = field(u"Enter OTP"_qs, KeyboardType::phone, this, 4);
    verify_ = new LoginButton(u"Verify OTP"_qs, [this] { onVerifyOtp(); });
    newPassword_ = field(u"Enter New Password"_qs, std::nullopt, this);
    confirmation_ = field(u"Confirm Password"_qs, std::nullopt, this);
    change_ = new LoginButton(u"Change Password"_qs, [this] { onChangePassword(); });

    steps_ = new QStackedWidget(this);
    steps_->addWidget(stepPage({organisation_, emailOrPhone_, send_}, steps_));
    steps_->addWidget(stepPage({otp_, verify_}, steps_));
    steps_->addWidget(stepPage({newPassword_, confirmation_, change_}, steps_));
    column->addWidget(steps_, 1);
    showStep(Step::request);
}

ResetPassword::Step ResetPassword::step() const { return static_cast<Step>(steps_->currentIndex()); }
QLineEdit* ResetPassword::emailOrPhoneInput() const { return emailOrPhone_->lineEdit(); }
QLineEdit* ResetPassword::otpInput() const { return otp_->lineEdit(); }
QLineEdit* ResetPassword::newPasswordInput() const { return newPassword_->lineEdit(); }
QLineEdit* ResetPassword::confirmPasswordInput() const { return confirmation_->lineEdit(); }
QLineEdit* ResetPassword::organisationInput() const { return organisation_->lineEdit(); }

void ResetPassword::showStep(Step step) { steps_->setCurrentIndex(static_cast<int>(step)); }

void ResetPassword::onSendOtp() {
    const QString text = emailOrPhone_->text();
    const bool international = FlavorConfig::instance().allowInternationalPhoneNumberForLogin;
    if (!FormValidator::isPhoneValid(text, international) && !FormValidator::isEmailValid(text)) {
        UIHelper::showMessage(this, QString::fromLatin1(NewLoginOpening::kInvalidInput));
        return;
    }
    account_ = text;
    waiting_ = true;
    authentication_->add(RequestOTPForPasswordReset{text});
}

void ResetPassword::onVerifyOtp() {
    const QString otp = otp_->text();
    if (UIHelper::isStringNOE(otp) || otp.size() != 4) {
        UIHelper::showMessage(this, u"Invalid OTP"_qs);
        return;
    }
    sentOtp_ = otp;
    waiting_ = true;
    authentication_->add(VerifyOTPForPasswordReset{account_, otp});
}

void ResetPassword::onChangePassword() {
    const QString password = PasswordRule::normalised(newPassword_->text());
    const QString confirmation = PasswordRule::normalised(confirmation_->text());
    if (password.isEmpty() || password != confirmation) {
        UIHelper::showMessage(this, u"Invalid Data"_qs);
        return;
    }
    // The rule of the sign-in form: a shorter password could never be used to sign in.
    if (!PasswordRule::isLongEnough(password)) {
        UIHelper::showMessage(this, u"Password should be min of 6 characters"_qs);
        return;
    }
    waiting_ = true;
    authentication_->add(ChangePassword{account_, password, sentOtp_});
}

void ResetPassword::closeLoader() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (loader_ && navigator && navigator->topRoute() == loader_) navigator->pop();
    loader_.clear();
}

void ResetPassword::onState() {
    if (!waiting_) return;
    const AuthenticationState& state = authentication_->state();
    if (std::holds_alternative<Authenticating>(state)) {
        if (!loader_) loader_ = UIHelper::showLoaderDialog(this);
        return;
    }
    waiting_ = false;
    closeLoader();
    if (std::holds_alternative<OTPSent>(state)) {
        showStep(Step::verify);
    } else if (std::holds_alternative<OTPVerified>(state)) {
        showStep(Step::change);
    } else if (std::holds_alternative<InvalidOTP>(state)) {
        UIHelper::showMessage(this, u"Invalid OTP"_qs);
    } else if (const auto* failed = std::get_if<AuthenticationFailed>(&state)) {
        UIHelper::showMessage(this, failed->message);
    } else if (std::holds_alternative<PasswordChanged>(state)) {
        platform::Navigator* navigator = platform::Navigator::of(this);
        if (navigator && navigator->topRoute() == this) navigator->pop();
        UIHelper::showMessage(navigator, u"Password Changed Successfully"_qs);
    } else {
        waiting_ = true;  // not an answer to this screen's request
    }
}

}  // namespace app
