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

    LoginButton* button() const { return button_; }
    bool isOffered() const { return offered_; }
    bool isSigningIn() const { return signingIn_; }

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

    LoginButton* button_ = nullptr;
    platform::Subscription switch_;
    // Found at the first press, so a button made outside any provider still shows.
    std::shared_ptr<AuthenticationBloc> authentication_;
    platform::Subscription subscription_;
    bool offered_ = false;
    bool signingIn_ = false;
};

}  // namespace app
