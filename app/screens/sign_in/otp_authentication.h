#pragma once

#include <memory>

#include "app/screens/sign_in/opening_backdrop.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QPushButton;

namespace app {

class Loading;
class LoginButton;
class OtpAuthenticationBloc;
class OtpCountdown;
class OtpInput;

// The user types the OTP sent to `phoneOrEmail`. After 60 seconds it offers to send it again.
// A right OTP leads into the app, or, for an account not yet registered, to the registration
// form. `login` is true for an existing user (sign-in), false for a new one (sign-up).
class OtpAuthentication : public OpeningBackdrop {
    Q_OBJECT

public:
    OtpAuthentication(QString phoneOrEmail, bool login, QWidget* parent = nullptr);
    ~OtpAuthentication() override;

    const QString& phoneOrEmail() const { return phoneOrEmail_; }
    bool isLogin() const { return login_; }
    OtpInput* otpInput() const { return input_; }
    LoginButton* nextButton() const { return next_; }
    OtpCountdown* countdown() const { return countdown_; }
    QLabel* countdownLabel() const { return countdownLabel_; }
    QWidget* resendBlock() const { return resend_; }
    QPushButton* resendButton() const { return resendButton_; }

    // "Next".
    void onNext();
    // "Resend OTP".
    void onResend();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onState();
    void showCountdown();

    QString phoneOrEmail_;
    bool login_ = false;
    std::shared_ptr<OtpAuthenticationBloc> otp_;
    platform::Subscription subscription_;
    OtpInput* input_ = nullptr;
    LoginButton* next_ = nullptr;
    Loading* loading_ = nullptr;
    OtpCountdown* countdown_ = nullptr;
    QLabel* countdownLabel_ = nullptr;
    QWidget* resend_ = nullptr;
    QPushButton* resendButton_ = nullptr;
    // Set from this screen's own request until its answer.
    bool waiting_ = false;
};

}  // namespace app
