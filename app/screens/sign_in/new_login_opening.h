#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/bloc/subscription.h"

class QLabel;
class QLineEdit;

namespace app {

class AuthenticationBloc;
class GuestLoginButton;
class InputField;
class LoginButton;
class OtpAuthenticationBloc;

// The entry form of the welcome screen: one field for an e-mail address or a phone number and
// "Next", which asks the server whether the account exists. An existing user goes on to choose
// password or OTP; a new user is sent an OTP and goes to the OTP screen.
//
// Both state machines outlive the screen and serve the screens above it too, so the form acts
// on an OTP answer only while its listening flag says it asked for it.
class NewLoginOpening : public QWidget {
    Q_OBJECT

public:
    // `labelWidget` replaces the title above the field, `bottomWidget` sits below the field;
    // the form takes both over.
    explicit NewLoginOpening(QWidget* labelWidget = nullptr, QWidget* bottomWidget = nullptr,
                             QWidget* parent = nullptr);
    ~NewLoginOpening() override;

    static constexpr const char* kInvalidInput = "Enter a valid email / phone number";

    QLineEdit* input() const;
    LoginButton* nextButton() const { return next_; }
    GuestLoginButton* guestButton() const { return guest_; }
    bool isListening() const { return listening_; }

    // "Next".
    void onNext();

private:
    void onAuthenticationState();
    void onOtpState();
    void requestOtp(const QString& text);

    std::shared_ptr<AuthenticationBloc> authentication_;
    std::shared_ptr<OtpAuthenticationBloc> otp_;
    platform::Subscription authenticationSubscription_;
    platform::Subscription otpSubscription_;
    InputField* field_ = nullptr;
    LoginButton* next_ = nullptr;
    GuestLoginButton* guest_ = nullptr;
    // The text the existence check was asked for; the screens that follow get it.
    QString checked_;
    bool listening_ = false;
    // Set from "Next" until the existence check is answered: an old form on its way out
    // never acts on another form's answer.
    bool checking_ = false;
};

}  // namespace app
