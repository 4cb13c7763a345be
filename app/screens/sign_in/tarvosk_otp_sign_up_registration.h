#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/screens/sign_in/opening_backdrop.h"
#include "platform/bloc/subscription.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace app {

class AdditionalRegistrationFieldWidget;
class InputField;
class Loading;
class LoginButton;
class OtpAuthenticationBloc;
class TextValue;

// The registration form of the flavors that ask for a place of study: name, phone, e-mail and
// password, then a chain of choices (country, state, city, college) where each offers the
// entries of the choice before it, and program, college year and batch. A new choice higher in
// the chain empties every choice below it.
//
// The place-of-study document comes from whoever makes the form, in this shape: {"data": [{
// "country", "states": [{"state", "cities": [{"city", "college": [{"college1"}]}]}]}]}. This app
// has none, so every choice offers nothing.
class TARVOSKOtpSignUpRegistration : public OpeningBackdrop {
    Q_OBJECT

public:
    explicit TARVOSKOtpSignUpRegistration(
        QString identifier, nlohmann::ordered_json locationData = nlohmann::ordered_json::object(),
        QWidget* parent = nullptr);
    ~TARVOSKOtpSignUpRegistration() override;

    // The inputs the form sends.
    InputField* nameField() const { return m_name; }
    InputField* phoneField() const { return m_phone; }
    InputField* emailField() const { return m_email; }
    InputField* passwordField() const { return m_password; }
    TextValue* programController() const { return m_program; }
    TextValue* collegeYearController() const { return m_collegeYear; }
    TextValue* countryController() const { return m_country; }
    TextValue* stateController() const { return m_state; }
    TextValue* cityController() const { return m_city; }
    TextValue* collegeController() const { return m_college; }
    TextValue* batchController() const { return m_batch; }
    // The chosen country; the state field is built again when it changes.
    TextValue* countrySelection() const { return m_countrySelection; }

    AdditionalRegistrationFieldWidget* stateField() const { return m_stateField; }
    AdditionalRegistrationFieldWidget* cityField() const { return m_cityField; }
    AdditionalRegistrationFieldWidget* collegeField() const { return m_collegeField; }
    QCheckBox* termsBox() const { return m_terms; }
    LoginButton* registerButton() const { return m_register; }

    // The lists of the chain; each empties the inputs after its own and gives none without data.
    std::optional<QStringList> buildStatesList();
    std::optional<QStringList> buildCitiesList();
    std::optional<QStringList> buildCollegesList();

    // The first failed check's message, empty when every field passes.
    QString checkFields() const;
    // The parameter map as it would be sent now.
    nlohmann::ordered_json form() const;
    // "Register".
    void onRegister();

private:
    void rebuildStateField();
    void rebuildCityField();
    void rebuildCollegeField();
    AdditionalRegistrationFieldWidget* rebuild(AdditionalRegistrationFieldWidget* old, const QString& label,
                                               const std::optional<QStringList>& options, TextValue* input,
                                               TextValue* selection);
    void onState();

    QString m_identifier;
    nlohmann::ordered_json m_locationData;
    nlohmann::ordered_json m_states = nlohmann::ordered_json::array();
    QStringList m_stateNames;
    nlohmann::ordered_json m_cities = nlohmann::ordered_json::array();
    QStringList m_cityNames;
    nlohmann::ordered_json m_colleges = nlohmann::ordered_json::array();

    std::shared_ptr<OtpAuthenticationBloc> m_otp;
    platform::Subscription m_subscription;
    InputField* m_name = nullptr;
    InputField* m_phone = nullptr;
    InputField* m_email = nullptr;
    InputField* m_password = nullptr;
    TextValue* m_program = nullptr;
    TextValue* m_collegeYear = nullptr;
    TextValue* m_country = nullptr;
    TextValue* m_batch = nullptr;
    TextValue* m_state = nullptr;
    TextValue* m_city = nullptr;
    TextValue* m_college = nullptr;
    TextValue* m_countrySelection = nullptr;
    TextValue* m_stateSelection = nullptr;
    TextValue* m_citySelection = nullptr;
    QVBoxLayout* m_column = nullptr;
    AdditionalRegistrationFieldWidget* m_stateField = nullptr;
    AdditionalRegistrationFieldWidget* m_cityField = nullptr;
    AdditionalRegistrationFieldWidget* m_collegeField = nullptr;
    QCheckBox* m_terms = nullptr;
    LoginButton* m_register = nullptr;
    Loading* m_loading = nullptr;
    bool m_waiting = false;
};

}  // namespace app
