/*
 * Shows the registration form for someone who signed up by OTP and sends it to the shared
 * OtpAuthenticationBloc. The constructor builds the fields and wires the state list and the chain
 * of extra fields; choosing a state clears what depends on it. Save runs onSave, which checks the
 * input, sets m_waiting and adds the map built by form(). The answer comes back through the
 * subscription to onState, which enters the app or shows the error. Values not held by a line edit
 * live in m_stateValue and in TextValue objects, from which form() reads them.
 */
#include "app/screens/sign_in/otp_sign_up.h"

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/default_config.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/sign_in/additional_registration_field_widget.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/password_rule.h"
#include "app/screens/sign_in/registration_states.h"
#include "app/screens/sign_in/sign_in_flow.h"
#include "app/screens/sign_in/text_value.h"
#include "app/storage/local_repo.h"
#include "app/ui/go_back.h"
#include "app/ui/label_with_input.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Builds one labelled row in the flavor's colours. The flavor flag says whether to show labels, so
// it is negated for hideLabel; with labels hidden, the hint is what names the field. A nullopt
// keyboard leaves the type unset, as the password row does.
LabelWithInput* labelled(const QString& label, const QString& hint, std::optional<KeyboardType> keyboard,
                         bool enabled, const QString& text, QWidget* parent) {
    LabelWithInput::Params params;
    params.label = label;
    params.labelColor = QColor::fromRgba(FlavorConfig::instance().openingTextColor);
    params.hideLabel = !FlavorConfig::instance().showInputFieldLabelOnRegistrationScreen;
    params.input.hintText = hint;
    params.input.keyboardType = keyboard;
    params.input.enabled = enabled;
    params.input.text = text;
    params.input.cursorColor = QColor::fromRgba(FlavorConfig::instance().cursorColor);
    return new LabelWithInput(std::move(params), parent);
}

}  // namespace

OtpSignUp::OtpSignUp(QString identifier, QWidget* parent)
    : OpeningBackdrop(parent), m_identifier(std::move(identifier)) {
    setObjectName(QStringLiteral("OtpSignUp"));
    m_otp = platform::BlocProvider::lookup<OtpAuthenticationBloc>(this);
    m_subscription = m_otp->listen([this](const OtpAuthenticationState&) { onState(); });
    // The list is filled before its signal is connected, so the placeholder is stored here by hand
    // until the user picks a state.
    m_stateValue = QString::fromLatin1(RegistrationStates::kPlaceholder);
    const bool emailGiven = FormValidator::isEmailValid(m_identifier);
    // Whatever is not a valid e-mail address counts as a phone number. For the identifier
    // 9876543210 the phone row is filled in and disabled, while the e-mail row is empty and open
    // for typing.
    const bool phoneGiven = !emailGiven;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The back button goes into the outer layout, above the scroll area, so it stays in place
    // while the form scrolls.
    if (!FlavorConfig::instance().hideToolbarFromLoginAndRegistration)
        outer->addWidget(new GoBack(this), 0, Qt::AlignLeft);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Viewport and content must be transparent, or they would cover the picture that
    // OpeningBackdrop paints behind them.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(scroll, 1);
    auto* block = new QWidget;
    scroll->setWidget(block);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(20, 10, 20, 20);

    auto* nameRow = labelled(u"Name"_qs, u"Enter Name"_qs, KeyboardType::name, true, {}, block);
    auto* phoneRow = labelled(u"Phone Number"_qs, u"Enter Phone Number"_qs, KeyboardType::phone, !phoneGiven,
                              phoneGiven ? m_identifier : QString(), block);
    auto* emailRow = labelled(u"Email"_qs, u"Enter Email"_qs, KeyboardType::emailAddress, !emailGiven,
                              emailGiven ? m_identifier : QString(), block);
    auto* passwordRow = labelled(u"Password"_qs, u"Enter Password"_qs, std::nullopt, true, {}, block);
    m_name = nameRow->field();
    m_phone = phoneRow->field();
    m_email = emailRow->field();
    m_password = passwordRow->field();
    for (QWidget* row : {static_cast<QWidget*>(nameRow), static_cast<QWidget*>(phoneRow),
                         static_cast<QWidget*>(emailRow), static_cast<QWidget*>(passwordRow)})
        column->addWidget(row);

    m_district = new TextValue(this);
    m_state = new QComboBox(block);
    m_state->addItems(RegistrationStates::all());
    // Connect only after addItems: filling an empty combo box changes its current text, and
    // chooseState would then use m_selections[0], which is created further down.
    connect(m_state, &QComboBox::currentTextChanged, this, &OtpSignUp::chooseState);
    if (!DefaultConfig::inReviewMode() && FlavorConfig::instance().showStateInRegistration) {
        column->addWidget(new QLabel(u"Select State"_qs, block));
        column->addWidget(m_state);
    } else {
        m_state->hide();
    }

    for (int i = 0; i < kAdditionalFields; ++i) m_infos[i] = new TextValue(this);
    // One fewer than the fields, because a selection links a field to the next one and the last
    // field has no successor.
    for (int i = 0; i < kAdditionalFields - 1; ++i) m_selections[i] = new TextValue(this);
    // This flavor names no extra field, so all five stay hidden; the chain is wired all the same.
    for (int i = 0; i < kAdditionalFields; ++i) {
        AdditionalRegistrationFieldWidget::Params params;
        params.input = m_infos[i];
        // Field i writes its choice to m_selections[i], and field i + 1 takes that as its parent
        // value. So field 0 has no parent, field 1 depends on m_selections[0], and the last field
        // gets a null selection.
        params.selection = i < kAdditionalFields - 1 ? m_selections[i] : nullptr;
        // This passes only the value at construction time; the connection below delivers later
        // changes.
        if (i > 0) params.parentValue = m_selections[i - 1]->value();
        m_fields[i] = new AdditionalRegistrationFieldWidget(std::move(params), block);
        column->addWidget(m_fields[i]);
        if (i > 0) {
            AdditionalRegistrationFieldWidget* field = m_fields[i];
            // The field is the context object, so the connection ends when the field is deleted
            // and the captured pointer is not used after that.
            connect(m_selections[i - 1], &TextValue::valueChanged, field,
                    [field](const QString& value) { field->setParentValue(value); });
        }
    }

    auto* termsRow = new QHBoxLayout;
    m_terms = new QCheckBox(block);
    m_terms->setStyleSheet(QStringLiteral("QCheckBox::indicator:checked { background: %1; }")
                               .arg(QColor::fromRgba(FlavorConfig::instance().primaryColor).name()));
    termsRow->addWidget(m_terms);
    termsRow->addWidget(new QLabel(u"I agree with "_qs, block));
    m_termsLink = new QPushButton(u"Terms and Conditions"_qs, block);
    m_termsLink->setFlat(true);
    m_termsLink->setCursor(Qt::PointingHandCursor);
    m_termsLink->setStyleSheet(QStringLiteral("QPushButton { text-decoration: underline; border: none; }"));
    // The link is read from the settings at each click, not stored when the form is built.
    connect(m_termsLink, &QPushButton::clicked, this,
            [this] { UIHelper::openLinks(this, AppSettings::current().termsAndConditionsLink); });
    termsRow->addWidget(m_termsLink);
    termsRow->addStretch();
    column->addLayout(termsRow);

    m_save = new LoginButton(
        u"Save"_qs, [this] { onSave(); }, false, block);
    column->addWidget(m_save, 0, Qt::AlignHCenter);
    m_loading = new Loading(block);
    m_loading->hide();
    column->addWidget(m_loading, 0, Qt::AlignHCenter);
    column->addStretch();
}

QLineEdit* OtpSignUp::nameInput() const { return m_name->lineEdit(); }
QLineEdit* OtpSignUp::phoneInput() const { return m_phone->lineEdit(); }
QLineEdit* OtpSignUp::emailInput() const { return m_email->lineEdit(); }
QLineEdit* OtpSignUp::passwordInput() const { return m_password->lineEdit(); }

// A district and the extra choices belong to the state they were picked under, so a new state
// empties them. Clearing the first selection is passed to the second field through the connection
// made in the constructor.
void OtpSignUp::chooseState(const QString& state) {
    m_stateValue = state;
    m_district->setValue(QString());
    // The chain of extra fields starts again.
    m_selections[0]->setValue(QString());
}

// Takes a snapshot of the form in the key order written here, as ordered_json keeps insertion
// order. It checks nothing itself, so onSave has to validate first. The password goes through
// PasswordRule::normalised, so the text sent may differ from the text typed.
nlohmann::ordered_json OtpSignUp::form() const {
    auto text = [](const QString& value) { return value.toStdString(); };
    nlohmann::ordered_json map = {
        {"userid", LocalRepo::getUserId()},
        {"name", text(m_name->text())},
        {"phone", text(m_phone->text())},
        {"state", text(m_stateValue)},
        {"email", text(m_email->text())},
        {"password", text(PasswordRule::normalised(m_password->text()))},
        {"district", text(m_district->value())},
    };
    // Keys count from 1 while the array counts from 0: m_infos[0] becomes "info_1". Empty extra
    // fields are left out of the map, whereas the district is sent even when empty.
    for (int i = 0; i < kAdditionalFields; ++i) {
        const QString& value = m_infos[i]->value();
        if (!UIHelper::isStringNOE(value)) map["info_" + std::to_string(i + 1)] = text(value);
    }
    return map;
}

void OtpSignUp::onSave() {
    UIHelper::hideKeyboard();
    // One request at a time: a second press of Save while the bloc is loading does nothing.
    if (std::holds_alternative<OtpAuthLoading>(m_otp->state())) return;
    if (!m_terms->isChecked()) {
        UIHelper::showMessage(this, u"Agree the Terms and Conditions to proceed."_qs);
        return;
    }
    // Stays empty when all checks pass. The checks form one chain, so only the first failure is
    // reported: a bad name together with a short password gives "Invalid Name".
    QString problem;
    if (!FormValidator::isNameValid(m_name->text())) {
        problem = u"Invalid Name"_qs;
    } else if (!FormValidator::isEmailValid(m_email->text())) {
        problem = u"Invalid Email Address"_qs;
    } else if (!PasswordRule::isLongEnough(m_password->text())) {
        problem = u"Password must be at least 6 letter"_qs;
    } else if (m_stateValue == QString::fromLatin1(RegistrationStates::kPlaceholder) &&
               !DefaultConfig::inReviewMode()) {
        problem = u"Invalid State"_qs;
    }
    if (!problem.isEmpty()) {
        UIHelper::showMessage(this, problem);
        return;
    }
    // Set only after validation, so a rejected form does not leave the screen waiting for an
    // answer that was never asked for.
    m_waiting = true;
    m_otp->add(RegisterUserThroughOtp{form()});
}

void OtpSignUp::onState() {
    const OtpAuthenticationState& state = m_otp->state();
    const bool busy = std::holds_alternative<OtpAuthLoading>(state);
    m_save->setLoading(busy);
    m_loading->setVisible(busy);
    // The bloc also serves other screens, so a state that arrives without a request from this form
    // changes only the busy look.
    if (!m_waiting || busy) return;
    if (std::holds_alternative<UserRegistered>(state)) {
        // Cleared inside the two branches that are answers to a registration; any other state
        // leaves the form waiting. Clearing it before entering the app keeps a repeated state from
        // entering twice.
        m_waiting = false;
        platform::fireAndForget(SignInFlow::enterApp(this), u"Home after registration"_qs);
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
        m_waiting = false;
        UIHelper::showMessage(this, QString::fromStdString(error->message));
    }
}

}  // namespace app
