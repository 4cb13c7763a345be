#pragma once

#include <memory>

#include "app/screens/sign_in/opening_backdrop.h"
#include "platform/bloc/subscription.h"

class QPushButton;

namespace app {

class OtpAuthenticationBloc;

// An existing user chooses how to sign in: with the password or with an OTP sent to the
// entered phone number or e-mail address.
class LoginOptionsScreen : public OpeningBackdrop {
    Q_OBJECT

public:
    explicit LoginOptionsScreen(QString emailOrPhone, QWidget* parent = nullptr);
    ~LoginOptionsScreen() override;

    QPushButton* passwordButton() const { return password_; }
    QPushButton* otpButton() const { return otpButton_; }
    bool isListening() const { return listening_; }
    const QString& emailOrPhone() const { return emailOrPhone_; }

private:
    void onOtpState();

    QString emailOrPhone_;
    std::shared_ptr<OtpAuthenticationBloc> otp_;
    platform::Subscription subscription_;
    QPushButton* password_ = nullptr;
    QPushButton* otpButton_ = nullptr;
    bool listening_ = false;
};

}  // namespace app
