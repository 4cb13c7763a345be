/*
 * Leads a password reset through three stacked pages that share one account text and one OTP. Each
 * button handler checks its input, stores what later steps need, raises the waiting flag and adds
 * an event to the authentication bloc. The answer comes back through the listener to onState(),
 * which closes the wait dialog and then turns the page, shows a message or leaves the screen. The
 * fields of the earlier pages are not read again, so the stored texts are what links the steps.
 */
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

// Takes the rows over from whatever parent they had and stacks them centred. The stretch at the
// end keeps them at the top when the page is higher than its rows.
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
    m_authentication = platform::BlocProvider::lookup<AuthenticationBloc>(this);
    // The lookup result is used at once, so the screen can be built only where an
    // AuthenticationBloc is found.
    m_subscription = m_authentication->listen([this](const AuthenticationState&) { onState(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new GoBack(this), 0, Qt::AlignLeft);
    column->addWidget(appLogo({200, 200}, this), 0, Qt::AlignHCenter);
    auto* title = new QLabel(u"Reset Password"_qs, this);
    title->setStyleSheet(StyleHelper::mainHeadingStyle().css());
    column->addWidget(title, 0, Qt::AlignHCenter);

    // The organisation id belongs to the multi-institute mode, which this flavor does not use.
    m_organisation = field(u"Enter Organization ID"_qs, KeyboardType::number, this, 7);
    m_organisation->setToolTip(u"Organization ID"_qs);
    m_organisation->hide();
    m_emailOrPhone = field(u"Enter Mobile Number / Email"_qs, KeyboardType::emailAddress, this);
    m_emailOrPhone->setToolTip(u"Mobile Number / Email"_qs);
    // The buttons are made without a parent; stepPage() gives them one when it puts them on their
    // page.
    m_send = new LoginButton(u"Send OTP"_qs, [this] { onSendOtp(); });
    m_otp = field(u"Enter OTP"_qs, KeyboardType::phone, this, 4);
    m_verify = new LoginButton(u"Verify OTP"_qs, [this] { onVerifyOtp(); });
    m_newPassword = field(u"Enter New Password"_qs, std::nullopt, this);
    m_confirmation = field(u"Confirm Password"_qs, std::nullopt, this);
    m_change = new LoginButton(u"Change Password"_qs, [this] { onChangePassword(); });

    m_steps = new QStackedWidget(this);
    // The pages must be added in the order of the Step enumerators, because step() and showStep()
    // cast directly between the enumerator and the page index.
    m_steps->addWidget(stepPage({m_organisation, m_emailOrPhone, m_send}, m_steps));
    m_steps->addWidget(stepPage({m_otp, m_verify}, m_steps));
    m_steps->addWidget(stepPage({m_newPassword, m_confirmation, m_change}, m_steps));
    column->addWidget(m_steps, 1);
    showStep(Step::request);
}

// The visible page is the only record of the current step, so the two cannot disagree.
ResetPassword::Step ResetPassword::step() const { return static_cast<Step>(m_steps->currentIndex()); }
QLineEdit* ResetPassword::emailOrPhoneInput() const { return m_emailOrPhone->lineEdit(); }
QLineEdit* ResetPassword::otpInput() const { return m_otp->lineEdit(); }
QLineEdit* ResetPassword::newPasswordInput() const { return m_newPassword->lineEdit(); }
QLineEdit* ResetPassword::confirmPasswordInput() const { return m_confirmation->lineEdit(); }
QLineEdit* ResetPassword::organisationInput() const { return m_organisation->lineEdit(); }

void ResetPassword::showStep(Step step) { m_steps->setCurrentIndex(static_cast<int>(step)); }

void ResetPassword::onSendOtp() {
    const QString text = m_emailOrPhone->text();
    const bool international = FlavorConfig::instance().allowInternationalPhoneNumberForLogin;
    // One field takes both kinds of account, so the text is refused only when it is neither a
    // valid phone number nor a valid e-mail address.
    if (!FormValidator::isPhoneValid(text, international) && !FormValidator::isEmailValid(text)) {
        UIHelper::showMessage(this, QString::fromLatin1(NewLoginOpening::kInvalidInput));
        return;
    }
    // The later requests send this copy, not the field, so they concern the account the OTP was
    // requested for.
    m_account = text;
    // Raised before the event is added: onState() drops every state while the flag is down, so an
    // answer given during add() would be lost.
    m_waiting = true;
    m_authentication->add(RequestOTPForPasswordReset{text});
}

void ResetPassword::onVerifyOtp() {
    const QString otp = m_otp->text();
    if (UIHelper::isStringNOE(otp) || otp.size() != 4) {
        UIHelper::showMessage(this, u"Invalid OTP"_qs);
        return;
    }
    // Kept because ChangePassword sends the OTP again along with the new password.
    m_sentOtp = otp;
    m_waiting = true;
    m_authentication->add(VerifyOTPForPasswordReset{m_account, otp});
}

void ResetPassword::onChangePassword() {
    const QString password = PasswordRule::normalised(m_newPassword->text());
    const QString confirmation = PasswordRule::normalised(m_confirmation->text());
    // Both texts are compared after trimming, so a stray blank at the end of one does not make
    // them differ. Blanks alone count as empty. "abc" typed twice passes here and is refused by
    // the length check below.
    if (password.isEmpty() || password != confirmation) {
        UIHelper::showMessage(this, u"Invalid Data"_qs);
        return;
    }
    // The rule of the sign-in form: a shorter password could never be used to sign in.
    if (!PasswordRule::isLongEnough(password)) {
        UIHelper::showMessage(this, u"Password should be min of 6 characters"_qs);
        return;
    }
    m_waiting = true;
    m_authentication->add(ChangePassword{m_account, password, m_sentOtp});
}

void ResetPassword::closeLoader() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    // Pops only while the dialog is the top route, since pop() would otherwise take away another
    // page. A dialog that is already destroyed has reset m_loader, and then nothing is popped.
    if (m_loader && navigator && navigator->topRoute() == m_loader) navigator->pop();
    m_loader.clear();
}

void ResetPassword::onState() {
    if (!m_waiting) return;
    const AuthenticationState& state = m_authentication->state();
    if (std::holds_alternative<Authenticating>(state)) {
        // Authenticating can arrive more than once for one request, and only the first one opens a
        // dialog.
        if (!m_loader) m_loader = UIHelper::showLoaderDialog(this);
        return;
    }
    m_waiting = false;
    // Has to come before the branches. With the dialog still on top, the check for this screen as
    // the top route would fail after a successful change and the screen would stay open.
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
        // Fetched before the pop and used as the context of the message, because this screen is on
        // its way out by then.
        platform::Navigator* navigator = platform::Navigator::of(this);
        if (navigator && navigator->topRoute() == this) navigator->pop();
        UIHelper::showMessage(navigator, u"Password Changed Successfully"_qs);
    } else {
        // The flag was lowered above for every state except Authenticating, so an unrelated state
        // has to raise it again for the real answer to be handled.
        m_waiting = true;  // not an answer to this screen's request
    }
}

}  // namespace app
