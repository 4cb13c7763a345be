/*
 * Builds the password sign-in form and drives it from the AuthenticationBloc. Enter in the
 * password field and the button both lead to onLogin, which checks the input and adds a LoginUser
 * request. The bloc's state changes arrive in onState, which shows progress and then either enters
 * the app or shows the failure. m_waiting ties an answer to this form's own request, because other
 * screens listen to the same state machine.
 */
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
    m_authentication = platform::BlocProvider::lookup<AuthenticationBloc>(this);
    m_subscription = m_authentication->listen([this](const AuthenticationState&) { onState(); });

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
    m_email = emailRow->field();

    LabelWithInput::Params password;
    password.label = u"Password"_qs;
    password.input.hintText = u"Enter Password"_qs;
    password.input.keyboardType = std::nullopt;  // hidden text with its eye
    password.input.onSubmitted = [this] { onLogin(); };
    auto* passwordRow = new LabelWithInput(std::move(password), this);
    m_password = passwordRow->field();

    UIHelper::addToForm(column, emailRow);
    UIHelper::addToForm(column, passwordRow);
    column->addWidget(new ForgotPassword(this), 0, Qt::AlignHCenter);
    m_button = new LoginButton(
        u"Login"_qs, [this] { onLogin(); }, false, this);
    UIHelper::addToForm(column, m_button);
    m_loading = new Loading(this);
    m_loading->hide();
    column->addWidget(m_loading, 0, Qt::AlignHCenter);
    column->addStretch();
}

QLineEdit* Login::emailInput() const { return m_email->lineEdit(); }
QLineEdit* Login::passwordInput() const { return m_password->lineEdit(); }

void Login::onLogin() {
    // Disabling the button does not stop Enter in the password field, so a second request is
    // turned away here while one is running.
    if (std::holds_alternative<Authenticating>(m_authentication->state())) return;
    const QString email = m_email->text();
    const QString password = m_password->text();
    // The checks run in order and stop at the first failure, so one message shows at a time and
    // nothing is sent to the bloc.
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
    // Set before add, because onState drops a result that arrives while the flag is still false.
    m_waiting = true;
    m_authentication->add(LoginUser{email, PasswordRule::normalised(password)});
}

void Login::onState() {
    const AuthenticationState& state = m_authentication->state();
    const bool busy = std::holds_alternative<Authenticating>(state);
    // The busy look follows the shared state even when another screen made the request; only the
    // steps after the m_waiting test belong to this form.
    m_button->setLoading(busy);
    m_loading->setVisible(busy);
    if (!m_waiting) return;
    if (std::holds_alternative<AuthenticationSuccess>(state)) {
        // Cleared before entering the app, so a repeated success state does not start the move a
        // second time.
        m_waiting = false;
        platform::fireAndForget(SignInFlow::enterApp(this), u"Home after password sign-in"_qs);
    } else if (const auto* failed = std::get_if<AuthenticationFailed>(&state)) {
        m_waiting = false;
        UIHelper::showMessage(this, failed->message);
    }
}

}  // namespace app
