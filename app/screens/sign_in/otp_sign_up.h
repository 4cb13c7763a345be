#pragma once

#include <QString>
#include <array>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "app/screens/sign_in/opening_backdrop.h"
#include "platform/bloc/subscription.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace app {

class AdditionalRegistrationFieldWidget;
class InputField;
class Loading;
class LoginButton;
class OtpAuthenticationBloc;
class TextValue;

// The registration form of a new user whose OTP was accepted: name, phone, e-mail, password,
// state and the extra fields, checked here and sent as one form to the OTP state machine,
// which completes the stored session.
class OtpSignUp : public OpeningBackdrop {
    Q_OBJECT

public:
    explicit OtpSignUp(QString identifier, QWidget* parent = nullptr);

    static constexpr int kAdditionalFields = 5;

    QLineEdit* nameInput() const;
    QLineEdit* phoneInput() const;
    QLineEdit* emailInput() const;
    QLineEdit* passwordInput() const;
    QComboBox* stateChoice() const { return state_; }
    QCheckBox* termsBox() const { return terms_; }
    QPushButton* termsLink() const { return termsLink_; }
    LoginButton* saveButton() const { return save_; }
    // "info_1" to "info_5" as the form sends them (index 0 is "info_1").
    TextValue* additionalInput(int index) const { return infos_.at(index); }
    AdditionalRegistrationFieldWidget* additionalField(int index) const { return fields_.at(index); }
    const QString& stateValue() const { return stateValue_; }

    // "Save".
    void onSave();
    // The form as it would be sent now, keys in the server's order.
    nlohmann::ordered_json form() const;

private:
    void onState();
    void chooseState(const QString& state);

    QString identifier_;
    std::shared_ptr<OtpAuthenticationBloc> otp_;
    platform::Subscription subscription_;
    InputField* name_ = nullptr;
    InputField* phone_ = nullptr;
    InputField* email_ = nullptr;
    InputField* password_ = nullptr;
    QComboBox* state_ = nullptr;
    QCheckBox* terms_ = nullptr;
    QPushButton* termsLink_ = nullptr;
    LoginButton* save_ = nullptr;
    Loading* loading_ = nullptr;
    // The district this flavor never asks for: always sent, always empty.
    TextValue* district_ = nullptr;
    std::array<TextValue*, kAdditionalFields> infos_{};
    // What additional fields 1 to 4 chose; each feeds the next field.
    std::array<TextValue*, kAdditionalFields - 1> selections_{};
    std::array<AdditionalRegistrationFieldWidget*, kAdditionalFields> fields_{};
    QString stateValue_;
    bool waiting_ = false;
};

}  // namespace app
