#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/screens/profile/own_route.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QPushButton;

namespace app {

class OtpAuthenticationBloc;
class OtpInput;
class UpdateProfileBloc;

// Asks for the code sent to a new phone number, has it checked and then sends the profile
// update. It closes itself, with true once the update was accepted, and leaves the navigation
// to the screen that opened it, so one success navigates once.
class ProfileUpdateOtpVerificationDialog : public QWidget {
    Q_OBJECT

public:
    ProfileUpdateOtpVerificationDialog(QString phone, QString name, QString district,
                                       QWidget* parent = nullptr);

    static constexpr const char* kInvalidOtp = "Invalid OTP";

    OtpInput* codeInput() const { return m_code; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* verifyButton() const { return m_verify; }
    bool isWaiting() const { return m_loader.isOpen(); }

    void onVerify();
    void onCancel();

private:
    void onOtpState();
    void onProfileState();
    void showInvalid(bool invalid);
    void finish(bool updated);

    QString m_phone;
    QString m_name;
    QString m_district;
    std::shared_ptr<OtpAuthenticationBloc> m_otp;
    std::shared_ptr<UpdateProfileBloc> m_profile;
    platform::Subscription m_otpSubscription;
    platform::Subscription m_profileSubscription;
    OtpInput* m_code = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_verify = nullptr;
    OwnRoute m_loader;
    bool m_checking = false;  // the code was sent for checking
    bool m_updating = false;  // the update was sent after the code passed
};

}  // namespace app
