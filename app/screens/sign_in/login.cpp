#include "app/screens/sign_in/login.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/sign_in/forgot_password.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/password_rule.h"
#include "app/screens/sign_in/sign_in_flow.h"
#include "app/ui/go_back.h"
#include "app/ui/label_with_input.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

Login::Login(const QString& emailOrPhone, QWidget* parent) : OpeningBackdrop(parent) {
    setObjectName(QStringLiteral("Login"));
    authentication_ = platform::BlocProvider::lookup<AuthenticationBloc>(this);
    subscription_ = authentication_->listen([this](const AuthenticationState&) { onState(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    column->addWidget(new GoBack(this), 0, Qt::AlignLeft);
    column->addStretch();
    auto* title = new QLabel(u"Login to Continue"_qs, this);
    title->setStyleSheet(StyleHelper::mainHeadingStyle().css());
    column->addWidget(title, 0, Qt::AlignHCenter);

    const bool given = !UIHelper::isStringNOE(emailOrPhone);
    LabelWithInput::Params email;
    email.label = u"E-Mail Address / Phone Number"_qs;
    email.input.hintText = u"Enter Full Name / Phone Number"_qs;
    email.input.keyboardType = KeyboardType::emailAddress;
    email.input.text = given ? emailOrPhone : QString();
    email.input.enabled = !given;
    auto* emailRow = new LabelWithInput(std::move(email), this);
    email_ = emailRow->field();

    LabelWithInput::Params password;
    password.label = u"Password"_qs;
    password.input.hintText = u"Enter Password"_qs;
    password.input.keyboardType = std::nullopt;  // hidden text with its eye
    password.input.onSubmitted = [this] { onLogin(); };
    auto* passwordRow = new LabelWithInput(std::move(password), this);
    password_ = passwordRow->field();

    UIHelper::addToForm(column, emailRow);
    UIHelper::addToForm(column, passwordRow);
    column->addWidget(new ForgotPassword(this), 0, Qt::AlignHCenter);
    button_ = new LoginButton(u"Login"_qs, [this] { onLogin(); }, false, this);
    UIHelper::addToForm(column, button_);
    loading_ = new Loading(this);
    loading_->hide();
    column->addWidget(loading_, 0, Qt::AlignHCenter);
    column->addStretch();
}

QLineEdit* Login::emailInput() const { return email_->lineEdit(); }
QLineEdit* Login::passwordInput() const { return password_->lineEdit(); }

void Login::onLogin() {
    if (std::holds_alternative<Authenticating>(authentication_->state())) return;
    const QString email = email_->text();
    const QString password = password_->text();
    if (UIHelper::isStringNOE(email)) {
        UIHelper::showMessage(this, u"Email cannot be empty"_qs);
        return;
    }
    if (PasswordRule::isBlank(password)) {
        UIHelper::showMessage(this, u"Password cannot be empty"_qs);
        return;
    }
    if (!PasswordRule::isLongEnough(password)) {
        UIHelper::showMessage(this, u"Password should be min of 6 characters"_qs);
        return;
    }
    UIHelper::hideKeyboard();
    waiting_ = true;
    authentication_->add(LoginUser{email, PasswordRule::normalised(password)});
}

void Login::onState() {
    const AuthenticationState& state = authentication_->state();
    const bool busy = std::holds_alternative<Authenticating>(state);
    button_->setLoading(busy);
    loading_->setVisible(busy);
    if (!waiting_) return;
    if (std::holds_alternative<AuthenticationSuccess>(state)) {
        waiting_ = false;
        platform::fireAndForget(SignInFlow::enterApp(this), u"Home after password sign-in"_qs);
    } else if (const auto* failed = std::get_if<AuthenticationFailed>(&state)) {
        waiting_ = false;
        UIHelper::showMessage(this, failed->message);
    }
}

}  // namespace app
