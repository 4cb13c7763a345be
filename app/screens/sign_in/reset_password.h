#pragma once

#include <QPointer>
#include <memory>

#include "app/screens/sign_in/opening_backdrop.h"
#include "platform/bloc/subscription.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace app {

class AuthenticationBloc;
class InputField;

// The password reset in three steps on one screen: ask for an OTP for the account's phone
// number or e-mail address, check the OTP, set the new password.
//
// It always starts at the first step and follows only the answers to its own requests, and it
// closes only the wait dialog it opened itself: the shared state machine may still hold a step
// of an earlier reset, or an answer meant for another screen.
class ResetPassword : public OpeningBackdrop {
    Q_OBJECT

public:
    enum class Step { request, verify, change };

    explicit ResetPassword(QWidget* parent = nullptr);

    Step step() const;
    QLineEdit* emailOrPhoneInput() const;
    QLineEdit* otpInput() const;
    QLineEdit* newPasswordInput() const;
    QLineEdit* confirmPasswordInput() const;
    QLineEdit* organisationInput() const;
    QPushButton* sendOtpButton() const { return m_send; }
    QPushButton* verifyOtpButton() const { return m_verify; }
    QPushButton* changePasswordButton() const { return m_change; }

private:
    void onSendOtp();
    void onVerifyOtp();
    void onChangePassword();
    void onState();
    void closeLoader();
    void showStep(Step step);

    std::shared_ptr<AuthenticationBloc> m_authentication;
    platform::Subscription m_subscription;
    QStackedWidget* m_steps = nullptr;
    InputField* m_organisation = nullptr;
    InputField* m_emailOrPhone = nullptr;
    InputField* m_otp = nullptr;
    InputField* m_newPassword = nullptr;
    InputField* m_confirmation = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_verify = nullptr;
    QPushButton* m_change = nullptr;
    QPointer<QWidget> m_loader;
    // The texts of the steps already passed, as they were sent.
    QString m_account;
    QString m_sentOtp;
    bool m_waiting = false;
};

}  // namespace app
