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
    QPushButton* sendOtpButton() const { return send_; }
    QPushButton* verifyOtpButton() const { return verify_; }
    QPushButton* changePasswordButton() const { return change_; }

private:
    void onSendOtp();
    void onVerifyOtp();
    void onChangePassword();
    void onState();
    void closeLoader();
    void showStep(Step step);

    std::shared_ptr<AuthenticationBloc> authentication_;
    platform::Subscription subscription_;
    QStackedWidget* steps_ = nullptr;
    InputField* organisation_ = nullptr;
    InputField* emailOrPhone_ = nullptr;
    InputField* otp_ = nullptr;
    InputField* newPassword_ = nullptr;
    InputField* confirmation_ = nullptr;
    QPushButton* send_ = nullptr;
    QPushButton* verify_ = nullptr;
    QPushButton* change_ = nullptr;
    QPointer<QWidget> loader_;
    // The texts of the steps already passed, as they were sent.
    QString account_;
    QString sentOtp_;
    bool waiting_ = false;
};

}  // namespace app
