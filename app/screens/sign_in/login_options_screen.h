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

    QPushButton* passwordButton() const { return m_password; }
    QPushButton* otpButton() const { return m_otpButton; }
    bool isListening() const { return m_listening; }
    const QString& emailOrPhone() const { return m_emailOrPhone; }

private:
    void onOtpState();

    QString m_emailOrPhone;
    std::shared_ptr<OtpAuthenticationBloc> m_otp;
    platform::Subscription m_subscription;
    QPushButton* m_password = nullptr;
    QPushButton* m_otpButton = nullptr;
    bool m_listening = false;
};

}  // namespace app
