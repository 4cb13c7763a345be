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
    LoginButton* nextButton() const { return m_next; }
    GuestLoginButton* guestButton() const { return m_guest; }
    bool isListening() const { return m_listening; }

    // "Next".
    void onNext();

private:
    void onAuthenticationState();
    void onOtpState();
    void requestOtp(const QString& text);

    std::shared_ptr<AuthenticationBloc> m_authentication;
    std::shared_ptr<OtpAuthenticationBloc> m_otp;
    platform::Subscription m_authenticationSubscription;
    platform::Subscription m_otpSubscription;
    InputField* m_field = nullptr;
    LoginButton* m_next = nullptr;
    GuestLoginButton* m_guest = nullptr;
    // The text the existence check was asked for; the screens that follow get it.
    QString m_checked;
    bool m_listening = false;
    // Set from "Next" until the existence check is answered: an old form on its way out
    // never acts on another form's answer.
    bool m_checking = false;
};

}  // namespace app
