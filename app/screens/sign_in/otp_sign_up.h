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
    QComboBox* stateChoice() const { return m_state; }
    QCheckBox* termsBox() const { return m_terms; }
    QPushButton* termsLink() const { return m_termsLink; }
    LoginButton* saveButton() const { return m_save; }
    // "info_1" to "info_5" as the form sends them (index 0 is "info_1").
    TextValue* additionalInput(int index) const { return m_infos.at(index); }
    AdditionalRegistrationFieldWidget* additionalField(int index) const { return m_fields.at(index); }
    const QString& stateValue() const { return m_stateValue; }

    // "Save".
    void onSave();
    // The form as it would be sent now, keys in the server's order.
    nlohmann::ordered_json form() const;

private:
    void onState();
    void chooseState(const QString& state);

    QString m_identifier;
    std::shared_ptr<OtpAuthenticationBloc> m_otp;
    platform::Subscription m_subscription;
    InputField* m_name = nullptr;
    InputField* m_phone = nullptr;
    InputField* m_email = nullptr;
    InputField* m_password = nullptr;
    QComboBox* m_state = nullptr;
    QCheckBox* m_terms = nullptr;
    QPushButton* m_termsLink = nullptr;
    LoginButton* m_save = nullptr;
    Loading* m_loading = nullptr;
    // The district this flavor never asks for: always sent, always empty.
    TextValue* m_district = nullptr;
    std::array<TextValue*, kAdditionalFields> m_infos{};
    // What additional fields 1 to 4 chose; each feeds the next field.
    std::array<TextValue*, kAdditionalFields - 1> m_selections{};
    std::array<AdditionalRegistrationFieldWidget*, kAdditionalFields> m_fields{};
    QString m_stateValue;
    bool m_waiting = false;
};

}  // namespace app
