/*
 * Collects a new user's registration and sends it as one JSON form to the OTP bloc. The place
 * fields form a chain over a nested location tree: a choice signals through its selection value,
 * the next field is rebuilt with the options under that choice, and the values further down are
 * cleared. Register checks the terms and the fields, raises a waiting flag and adds the event; the
 * answer returns through onState(), which opens home or shows the error. The text values belong to
 * the page and outlive the field widgets, which are replaced at each rebuild.
 */
#include "app/screens/sign_in/tarvosk_otp_sign_up_registration.h"

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "app/screens/sign_in/additional_registration_field_widget.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/password_rule.h"
#include "app/screens/sign_in/text_value.h"
#include "app/storage/local_repo.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The first object of `list` whose `key` is the text `name`, else null.
const Json* placeNamed(const Json& list, const char* key, const QString& name) {
    if (!list.is_array()) return nullptr;
    const std::string wanted = name.toStdString();
    for (const Json& entry : list) {
        // Entries of another type are passed over, so one malformed entry does not hide the ones
        // after it. Of several entries with the same name, the first wins.
        if (!entry.is_object()) continue;
        const auto it = entry.find(key);
        // The type test has to come before get_ref(), which throws when the value is not a string.
        // The comparison is exact, including upper and lower case.
        if (it != entry.end() && it->is_string() && it->get_ref<const std::string&>() == wanted)
            return &entry;
    }
    return nullptr;
}

// The texts under `key` of the objects of `list`, in order (an entry without one gives "").
QStringList placeNames(const Json& list, const char* key) {
    QStringList names;
    if (!list.is_array()) return names;
    for (const Json& entry : list) {
        const auto it = entry.is_object() ? entry.find(key) : entry.end();
        // An entry without a text still takes its place, so the names keep the positions of the
        // list: an entry "Goa" followed by an empty object gives "Goa" and "".
        names << (it != entry.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                       : QString());
    }
    return names;
}

// A null entry, a missing key and a value that is not an array all give an empty array, so lookups
// can be nested without checks in between. The result is a copy and does not depend on the life of
// the entry.
Json placeList(const Json* entry, const char* key) {
    if (!entry) return Json::array();
    const auto it = entry->find(key);
    return it != entry->end() && it->is_array() ? *it : Json::array();
}

LabelWithInput* registrationRow(const QString& label, const QString& hint,
                                std::optional<KeyboardType> keyboard, bool editable, const QString& text,
                                std::optional<int> maxLength, QWidget* parent) {
    LabelWithInput::Params params;
    params.label = label;
    params.labelColor = QColor(Qt::black);
    params.hideLabel = !FlavorConfig::instance().showInputFieldLabelOnRegistrationScreen;
    params.input.hintText = hint;
    params.input.keyboardType = keyboard;
    params.input.enabled = editable;
    params.input.text = text;
    params.input.maxLength = maxLength;
    auto* row = new LabelWithInput(std::move(params), parent);
    // The label doubles as the object name, so a row can be found by it even when the flavor hides
    // the label.
    row->setObjectName(label);
    return row;
}

}  // namespace

TARVOSKOtpSignUpRegistration::TARVOSKOtpSignUpRegistration(QString identifier,
                                                           nlohmann::ordered_json locationData,
                                                           QWidget* parent)
    : OpeningBackdrop(parent), m_identifier(std::move(identifier)), m_locationData(std::move(locationData)) {
    setObjectName(QStringLiteral("TARVOSKOtpSignUpRegistration"));
    setStyleSheet(QStringLiteral("TARVOSKOtpSignUpRegistration { background: white; }"));
    m_otp = platform::BlocProvider::lookup<OtpAuthenticationBloc>(this);
    m_subscription = m_otp->listen([this](const OtpAuthenticationState&) { onState(); });
    // Made before any field, since the fields receive these pointers. As children of the page they
    // keep their values while the widgets that show them are replaced.
    for (TextValue** value : {&m_program, &m_collegeYear, &m_country, &m_batch, &m_state, &m_city, &m_college,
                              &m_countrySelection, &m_stateSelection, &m_citySelection})
        *value = new TextValue(this);
    // An identifier that fails the e-mail check counts as a phone number. The matching row is
    // filled with it and disabled, so the user cannot register another one than was used to get
    // here; the other row stays open for typing.
    const bool emailGiven = FormValidator::isEmailValid(m_identifier);
    const bool phoneGiven = !emailGiven;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    outer->addWidget(scroll, 1);
    auto* block = new QWidget;
    scroll->setWidget(block);
    m_column = new QVBoxLayout(block);
    m_column->setContentsMargins(20, 10, 20, 20);
    m_column->setSpacing(8);

    auto* back = new QPushButton(u"Back"_qs, block);
    back->setObjectName(u"Back"_qs);
    back->setIcon(QIcon::fromTheme(u"go-previous"_qs));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QPushButton { border: none; color: black; font-size: 15px; }"));
    connect(back, &QPushButton::clicked, this, [this] {
        platform::Navigator* navigator = platform::Navigator::of(this);
        // Guards against popping another page when a click arrives while this one is not on top.
        if (navigator && navigator->topRoute() == this) navigator->pop();
    });
    m_column->addWidget(back, 0, Qt::AlignLeft);
    auto* title = new QLabel(u"Register Account"_qs, block);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: black;"));
    m_column->addWidget(title);

    auto* nameRow =
        registrationRow(u"Name"_qs, u"Enter Full Name"_qs, KeyboardType::name, true, {}, {}, block);
    auto* phoneRow = registrationRow(u"Phone Number"_qs, u"Enter Phone Number"_qs, KeyboardType::phone,
                                     !phoneGiven, phoneGiven ? m_identifier : QString(), 10, block);
    auto* emailRow =
        registrationRow(u"E-Mail Address"_qs, u"Enter E-Mail Address"_qs, KeyboardType::emailAddress,
                        !emailGiven, emailGiven ? m_identifier : QString(), {}, block);
    auto* passwordRow =
        registrationRow(u"Password"_qs, u"Enter Password"_qs, std::nullopt, true, {}, {}, block);
    m_name = nameRow->field();
    m_phone = phoneRow->field();
    m_email = emailRow->field();
    m_password = passwordRow->field();
    for (QWidget* row : {static_cast<QWidget*>(nameRow), static_cast<QWidget*>(phoneRow),
                         static_cast<QWidget*>(emailRow), static_cast<QWidget*>(passwordRow)})
        m_column->addWidget(row);

    // Program, college year and country have no label in this app: hidden, read by code.
    for (auto [input, selection] :
         {std::pair{m_program, (TextValue*)nullptr}, std::pair{m_collegeYear, (TextValue*)nullptr},
          std::pair{m_country, m_countrySelection}}) {
        AdditionalRegistrationFieldWidget::Params params;
        params.input = input;
        params.selection = selection;
        m_column->addWidget(new AdditionalRegistrationFieldWidget(std::move(params), block));
    }
    // With no old field, rebuild() appends, so the order of these calls is the order on screen.
    // The batch field has to be added after them.
    m_stateField = rebuild(nullptr, u"State"_qs, buildStatesList(), m_state, m_stateSelection);
    m_cityField = rebuild(nullptr, u"City"_qs, buildCitiesList(), m_city, m_citySelection);
    // The college is the end of the chain. It needs no selection value, because no further field
    // depends on it.
    m_collegeField = rebuild(nullptr, QString(), buildCollegesList(), m_college, nullptr);
    {
        AdditionalRegistrationFieldWidget::Params params;
        params.input = m_batch;
        m_column->addWidget(new AdditionalRegistrationFieldWidget(std::move(params), block));
    }
    // Connected only after the first builds, so the clearing done in the builders cannot start a
    // rebuild while the later fields do not exist yet. Each handler reads the input value and not
    // the selection, so the input must already hold the new choice when the selection signals.
    connect(m_countrySelection, &TextValue::valueChanged, this, [this] { rebuildStateField(); });
    connect(m_stateSelection, &TextValue::valueChanged, this, [this] { rebuildCityField(); });
    connect(m_citySelection, &TextValue::valueChanged, this, [this] { rebuildCollegeField(); });

    auto* termsRow = new QHBoxLayout;
    m_terms = new QCheckBox(block);
    m_terms->setStyleSheet(QStringLiteral("QCheckBox::indicator:checked { background: %1; }")
                               .arg(QColor::fromRgba(FlavorConfig::instance().primaryColor).name()));
    termsRow->addWidget(m_terms);
    termsRow->addWidget(new QLabel(u"I agree with "_qs, block));
    auto* termsLink = new QPushButton(u"Terms and Conditions"_qs, block);
    termsLink->setFlat(true);
    termsLink->setCursor(Qt::PointingHandCursor);
    termsLink->setStyleSheet(QStringLiteral("QPushButton { text-decoration: underline; border: none; }"));
    connect(termsLink, &QPushButton::clicked, this,
            [this] { UIHelper::openLinks(this, AppSettings::current().termsAndConditionsLink); });
    termsRow->addWidget(termsLink);
    termsRow->addStretch();
    m_column->addLayout(termsRow);

    m_register = new LoginButton(
        u"Register"_qs, [this] { onRegister(); }, false, block);
    m_register->setObjectName(u"Register"_qs);
    // Full width up to the button's 500, and narrower on a narrow window.
    m_register->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_register->setMinimumWidth(120);
    m_column->addWidget(m_register);
    m_loading = new Loading(block);
    m_loading->hide();
    m_column->addWidget(m_loading, 0, Qt::AlignHCenter);
    m_column->addStretch();
}

TARVOSKOtpSignUpRegistration::~TARVOSKOtpSignUpRegistration() = default;

// Makes a field for the given options and puts it where the old one stood. The input and selection
// values are handed on, so the rest of the page can keep its pointers to them.
AdditionalRegistrationFieldWidget* TARVOSKOtpSignUpRegistration::rebuild(
    AdditionalRegistrationFieldWidget* old, const QString& label, const std::optional<QStringList>& options,
    TextValue* input, TextValue* selection) {
    AdditionalRegistrationFieldWidget::Params params;
    if (!label.isEmpty()) params.label = label;
    params.searchable = true;
    params.input = input;
    params.options = options;
    params.selection = selection;
    QWidget* parent = m_column->parentWidget();
    auto* field = new AdditionalRegistrationFieldWidget(std::move(params), parent);
    // The position is looked up before the change. The state field is item 9 of the column: the
    // new one goes in at 9 and moves the old one to 10, and removing the old one brings the city
    // field back to 10.
    const int at = old ? m_column->indexOf(old) : m_column->count();
    m_column->insertWidget(at, field);
    if (old) {
        m_column->removeWidget(old);
        old->deleteLater();  // may be the widget whose choice led here
    }
    return field;
}

// The options are built while the arguments are evaluated, so the values are cleared and any
// rebuild of later fields has ended before rebuild() creates the new field and looks up its
// position.
void TARVOSKOtpSignUpRegistration::rebuildStateField() {
    m_stateField = rebuild(m_stateField, u"State"_qs, buildStatesList(), m_state, m_stateSelection);
}
void TARVOSKOtpSignUpRegistration::rebuildCityField() {
    m_cityField = rebuild(m_cityField, u"City"_qs, buildCitiesList(), m_city, m_citySelection);
}
void TARVOSKOtpSignUpRegistration::rebuildCollegeField() {
    m_collegeField = rebuild(m_collegeField, QString(), buildCollegesList(), m_college, nullptr);
}

// Clears the state and everything after it, then lists the states of the chosen country. Without
// location data or a country it gives no list at all, which differs from the empty list of a
// country that is not in the data.
std::optional<QStringList> TARVOSKOtpSignUpRegistration::buildStatesList() {
    // The inputs have to be emptied before m_stateSelection, whose signal leads to
    // rebuildCityField(). The city builder then finds no state and gives no options, instead of
    // listing cities of the previous state.
    m_state->setValue(QString());
    m_city->setValue(QString());
    m_college->setValue(QString());
    // The choices below start again too: the same name chosen again in the new list must still
    // rebuild the fields after it.
    m_stateSelection->setValue(QString());
    if (m_locationData.empty() || UIHelper::isStringNOE(m_country->value())) return std::nullopt;
    // The inner placeList() returns a temporary and placeNamed() a pointer into it. The temporary
    // lives to the end of this statement, by which time the outer placeList() has copied the
    // states. Keeping the pointer in a variable for a later statement would leave it dangling.
    m_states =
        placeList(placeNamed(placeList(&m_locationData, "data"), "country", m_country->value()), "states");
    m_stateNames = placeNames(m_states, "state");
    return m_stateNames;
}

// Works one level lower, on the states kept by buildStatesList(). It clears only the city level
// and below: touching m_stateSelection, whose signal brings control here, would start the same
// rebuild again from within.
std::optional<QStringList> TARVOSKOtpSignUpRegistration::buildCitiesList() {
    m_city->setValue(QString());
    m_college->setValue(QString());
    m_citySelection->setValue(QString());
    // m_states and m_stateNames keep their old content when buildStatesList() gives no list, so
    // the test for an empty state is what stops a lookup in outdated data.
    if (m_locationData.empty() || UIHelper::isStringNOE(m_state->value()) || m_stateNames.isEmpty())
        return std::nullopt;
    m_cities = placeList(placeNamed(m_states, "state", m_state->value()), "cities");
    m_cityNames = placeNames(m_cities, "city");
    return m_cityNames;
}

// The last step of the chain. For a tree with country "India", state "Goa" and city "Panaji", the
// builders narrow "data" to "states", then "cities", then "college", and the names shown here come
// from the "college1" texts.
std::optional<QStringList> TARVOSKOtpSignUpRegistration::buildCollegesList() {
    m_college->setValue(QString());
    if (m_locationData.empty() || UIHelper::isStringNOE(m_city->value()) || m_cityNames.isEmpty())
        return std::nullopt;
    m_colleges = placeList(placeNamed(m_cities, "city", m_city->value()), "college");
    return placeNames(m_colleges, "college1");
}

// Gives the message for the first problem found, or an empty string when the form can be sent.
// Program, college year, college and batch are not checked, because form() leaves them out when
// they are empty.
QString TARVOSKOtpSignUpRegistration::checkFields() const {
    if (UIHelper::isStringNOE(m_name->text())) return u"Invalid Name"_qs;
    if (!FormValidator::isPhoneValid(m_phone->text())) return u"Invalid Phone Number"_qs;
    if (!FormValidator::isEmailValid(m_email->text())) return u"Invalid Email Address"_qs;
    if (UIHelper::isStringNOE(m_country->value())) return u"Please select a country"_qs;
    if (UIHelper::isStringNOE(m_state->value())) return u"Please select a state"_qs;
    if (UIHelper::isStringNOE(m_city->value())) return u"Please select a city"_qs;
    // The one password rule of every form, so the password set here can be used to sign in.
    if (!PasswordRule::isLongEnough(m_password->text())) return u"Password must be at least 6 letter"_qs;
    return {};
}

nlohmann::ordered_json TARVOSKOtpSignUpRegistration::form() const {
    auto text = [](const QString& value) { return value.toStdString(); };
    // The ordered JSON type keeps the keys in the order written here. These six are present even
    // when their value is empty, and the password is trimmed in the same way as for the length
    // check.
    Json map = {
        {"userid", LocalRepo::getUserId()}, {"name", text(m_name->text())},
        {"phone", text(m_phone->text())},   {"state", text(m_state->value())},
        {"email", text(m_email->text())},   {"password", text(PasswordRule::normalised(m_password->text()))}};
    // The keys do not match the field names: "district" carries the city, and the numbered keys
    // carry program, college year, country, college and batch. A form sent by onRegister() has
    // "district" and "info_3" every time, since checkFields() refuses an empty city or country.
    const std::pair<const char*, TextValue*> optional[] = {{"district", m_city},      {"info_1", m_program},
                                                           {"info_2", m_collegeYear}, {"info_3", m_country},
                                                           {"info_4", m_college},     {"info_5", m_batch}};
    for (const auto& [key, value] : optional)
        if (!UIHelper::isStringNOE(value->value())) map[key] = text(value->value());
    return map;
}

void TARVOSKOtpSignUpRegistration::onRegister() {
    UIHelper::hideKeyboard();
    // A request is already running in the shared bloc, so a second click is dropped without a
    // message.
    if (std::holds_alternative<OtpAuthLoading>(m_otp->state())) return;
    if (!m_terms->isChecked()) {
        UIHelper::showMessage(this, u"Agree the Terms and Conditions to proceed."_qs);
        return;
    }
    if (const QString problem = checkFields(); !problem.isEmpty()) {
        UIHelper::showMessage(this, problem);
        return;
    }
    // Has to be raised before the event is added, or onState() would ignore an answer that arrives
    // during add().
    m_waiting = true;
    m_otp->add(RegisterUserThroughOtp{form()});
}

void TARVOSKOtpSignUpRegistration::onState() {
    const OtpAuthenticationState& state = m_otp->state();
    const bool busy = std::holds_alternative<OtpAuthLoading>(state);
    // The button and the indicator follow every loading state of the bloc, including one caused
    // elsewhere. Only the handling of a result below depends on this page's own request.
    m_register->setLoading(busy);
    m_loading->setVisible(busy);
    if (!m_waiting || busy) return;
    if (std::holds_alternative<UserRegistered>(state)) {
        // Lowered before navigating, so a further state cannot open home a second time. States
        // that are neither success nor error leave the flag up, and the page goes on waiting.
        m_waiting = false;
        navigateClearing(this, HomeRoute{});
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
        // Lowering the flag ends this attempt. The fields keep their content, so the user can
        // correct them and press the button again.
        m_waiting = false;
        UIHelper::showMessage(this, QString::fromStdString(error->message));
    }
}

}  // namespace app
