#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

#include "platform/bloc/subscription.h"

namespace app {

class AuthenticationBloc;
class LoginButton;

// "Continue as Guest": asks the sign-in state machine for the guest sign-in, without any input. It
// shows only for the app version the institute names and while its switch is on, and follows
// the switch live. Presses while a guest sign-in runs are ignored; a failed one says why.
class GuestLoginButton : public QWidget {
    Q_OBJECT

public:
    explicit GuestLoginButton(QWidget* parent = nullptr);

    LoginButton* button() const { return m_button; }
    bool isOffered() const { return m_offered; }
    bool isSigningIn() const { return m_signingIn; }

    void onPressed();

Q_SIGNALS:
    // The version check and the switch have given their answer (for tests and screenshots).
    void offerChanged(bool offered);

private:
    static QCoro::Task<> watch(QPointer<GuestLoginButton> self);
    // Draws the sign-in state machine's answer to this button's own request.
    void onState();
    static QCoro::Task<> enterApp(QPointer<GuestLoginButton> self);
    void setOffered(bool offered);

    LoginButton* m_button = nullptr;
    platform::Subscription m_switch;
    // Found at the first press, so a button made outside any provider still shows.
    std::shared_ptr<AuthenticationBloc> m_authentication;
    platform::Subscription m_subscription;
    bool m_offered = false;
    bool m_signingIn = false;
};

}  // namespace app
