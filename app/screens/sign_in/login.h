#pragma once

#include <memory>

#include "app/screens/sign_in/opening_backdrop.h"
#include "platform/bloc/subscription.h"

class QLineEdit;

namespace app {

class AuthenticationBloc;
class InputField;
class Loading;
class LoginButton;

// Sign-in with e-mail address or phone number and password. Given a non-blank text, the
// address field holds it and cannot be edited.
class Login : public OpeningBackdrop {
    Q_OBJECT

public:
    explicit Login(const QString& emailOrPhone = {}, QWidget* parent = nullptr);

    QLineEdit* emailInput() const;
    QLineEdit* passwordInput() const;
    LoginButton* loginButton() const { return m_button; }

    // "Login".
    void onLogin();

private:
    void onState();

    std::shared_ptr<AuthenticationBloc> m_authentication;
    platform::Subscription m_subscription;
    InputField* m_email = nullptr;
    InputField* m_password = nullptr;
    LoginButton* m_button = nullptr;
    Loading* m_loading = nullptr;
    // Set from "Login" until its answer: the screens below and above share the state machine.
    bool m_waiting = false;
};

}  // namespace app
