#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "platform/bloc/subscription.h"

namespace app {

class LoginButton;

// "Continue as Guest": signs in with the deployment's guest account, without any input. It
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
    static QCoro::Task<> signIn(QPointer<GuestLoginButton> self);
    void setOffered(bool offered);

    LoginButton* button_ = nullptr;
    platform::Subscription switch_;
    bool offered_ = false;
    bool signingIn_ = false;
};

}  // namespace app
