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

    const QString& phoneOrEmail() const { return m_phoneOrEmail; }
    bool isLogin() const { return m_login; }
    OtpInput* otpInput() const { return m_input; }
    LoginButton* nextButton() const { return m_next; }
    OtpCountdown* countdown() const { return m_countdown; }
    QLabel* countdownLabel() const { return m_countdownLabel; }
    QWidget* resendBlock() const { return m_resend; }
    QPushButton* resendButton() const { return m_resendButton; }

    // "Next".
    void onNext();
    // "Resend OTP".
    void onResend();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onState();
    void showCountdown();

    QString m_phoneOrEmail;
    bool m_login = false;
    std::shared_ptr<OtpAuthenticationBloc> m_otp;
    platform::Subscription m_subscription;
    OtpInput* m_input = nullptr;
    LoginButton* m_next = nullptr;
    Loading* m_loading = nullptr;
    OtpCountdown* m_countdown = nullptr;
    QLabel* m_countdownLabel = nullptr;
    QWidget* m_resend = nullptr;
    QPushButton* m_resendButton = nullptr;
    // Set from this screen's own request until its answer.
    bool m_waiting = false;
};

}  // namespace app
