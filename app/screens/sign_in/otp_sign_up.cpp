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

OtpSignUp::OtpSignUp(QString identifier, QWidget* parent) : OpeningBackdrop(parent), identifier_(std::move(identifier)) {
    setObjectName(QStringLiteral("OtpSignUp"));
    otp_ = platform::BlocProvider::lookup<OtpAuthenticationBloc>(this);
    subscription_ = otp_->listen([this](const OtpAuthenticationState&) { onState(); });
    stateValue_ = QString::fromLatin1(RegistrationStates::kPlaceholder);
    const bool emailGiven = FormValidator::isEmailValid(identifier_);
    const bool phoneGiven = !emailGiven;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (!FlavorConfig::instance().hideToolbarFromLoginAndRegistration) outer->addWidget(new GoBack(this), 0, Qt::AlignLeft);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(scroll, 1);
    auto* block = new QWidget;
    scroll->setWidget(block);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(20, 10, 20, 20);

    auto* nameRow = labelled(u"Name"_qs, u"Enter Name"_qs, KeyboardType::name, true, {}, block);
    auto* phoneRow = labelled(u"Phone Number"_qs, u"Enter Phone Number"_qs, KeyboardType::phone, !phoneGiven,
                              phoneGiven ? identifier_ : QString(), block);
    auto* emailRow = labelled(u"Email"_qs, u"Enter Email"_qs, KeyboardType::emailAddress, !emailGiven,
                              emailGiven ? identifier_ : QString(), block);
    auto* passwordRow = labelled(u"Password"_qs, u"Enter Password"_qs, std::nullopt, true, {}, block);
    name_ = nameRow->field();
    phone_ = phoneRow->field();
    email_ = emailRow->field();
    password_ = passwordRow->field();
    for (QWidget* row : {static_cast<QWidget*>(nameRow), static_cast<QWidget*>(phoneRow),
                         static_cast<QWidget*>(emailRow), static_cast<QWidget*>(passwordRow)})
        column->addWidget(row);

    district_ = new TextValue(this);
    state_ = new QComboBox(block);
    state_->addItems(RegistrationStates::all());
    connect(state_, &QComboBox::currentTextChanged, this, &OtpSignUp::chooseState);
    if (!DefaultConfig::inReviewMode() && FlavorConfig::instance().showStateInRegistration) {
        column->addWidget(new QLabel(u"Select State"_qs, block));
        column->addWidget(state_);
    } else {
        state_->hide();
    }

    for (int i = 0; i < kAdditionalFields; ++i) infos_[i] = new TextValue(this);
    for (int i = 0; i < kAdditionalFields - 1; ++i) selections_[i] = new TextValue(this);
    // This flavor names no extra field, so all five stay hidden; the chain is wired all the same.
    for (int i = 0; i < kAdditionalFields; ++i) {
        AdditionalRegistrationFieldWidget::Params params;
        params.input = infos_[i];
        params.selection = i < kAdditionalFields - 1 ? selections_[i] : nullptr;
        if (i > 0) params.parentValue = selections_[i - 1]->value();
        fields_[i] = new AdditionalRegistrationFieldWidget(std::move(params), block);
        column->addWidget(fields_[i]);
        if (i > 0) {
            AdditionalRegistrationFieldWidget* field = fields_[i];
            connect(selections_[i - 1], &TextValue::valueChanged, field,
                    [field](const QString& value) { field->setParentValue(value); });
        }
    }

    auto* termsRow = new QHBoxLayout;
    terms_ = new QCheckBox(block);
    terms_->setStyleSheet(QStringLiteral("QCheckBox::indicator:checked { background: %1; }")
                              .arg(QColor::fromRgba(FlavorConfig::instance().primaryColor).name()));
    termsRow->addWidget(terms_);
    termsRow->addWidget(new QLabel(u"I agree with "_qs, block));
    termsLink_ = new QPushButton(u"Terms and Conditions"_qs, block);
    termsLink_->setFlat(true);
    termsLink_->setCursor(Qt::PointingHandCursor);
    termsLink_->setStyleSheet(QStringLiteral("QPushButton { text-decoration: underline; border: none; }"));
    connect(termsLink_, &QPushButton::clicked, this,
            [this] { UIHelper::openLinks(this, AppSettings::current().termsAndConditionsLink); });
    termsRow->addWidget(termsLink_);
    termsRow->addStretch();
    column->addLayout(termsRow);

    save_ = new LoginButton(u"Save"_qs, [this] { onSave(); }, false, block);
    column->addWidget(save_, 0, Qt::AlignHCenter);
    loading_ = new Loading(block);
    loading_->hide();
    column->addWidget(loading_, 0, Qt::AlignHCenter);
    column->addStretch();
}

QLineEdit* OtpSignUp::nameInput() const { return name_->lineEdit(); }
QLineEdit* OtpSignUp::phoneInput() const { return phone_->lineEdit(); }
QLineEdit* OtpSignUp::emailInput() const { return email_->lineEdit(); }
QLineEdit* OtpSignUp::passwordInput() const { return password_->lineEdit(); }

void OtpSignUp::chooseState(const QString& state) {
    stateValue_ = state;
    district_->setValue(QString());
    // The chain of extra fields starts again.
    selections_[0]->setValue(QString());
}

nlohmann::ordered_json OtpSignUp::form() const {
    auto text = [](const QString& value) { return value.toStdString(); };
    nlohmann::ordered_json map = {
        {"userid", LocalRepo::getUserId()},
        {"name", text(name_->text())},
        {"phone", text(phone_->text())},
        {"state", text(stateValue_)},
        {"email", text(email_->text())},
        {"password", text(PasswordRule::normalised(password_->text()))},
        {"district", text(district_->value())},
    };
    for (int i = 0; i < kAdditionalFields; ++i) {
        const QString& value = infos_[i]->value();
        if (!UIHelper::isStringNOE(value)) map["info_" + std::to_string(i + 1)] = text(value);
    }
    return map;
}

void OtpSignUp::onSave() {
    UIHelper::hideKeyboard();
    if (std::holds_alternative<OtpAuthLoading>(otp_->state())) return;
    if (!terms_->isChecked()) {
        UIHelper::showMessage(this, u"Agree the Terms and Conditions to proceed."_qs);
        return;
    }
    QString problem;
    if (!FormValidator::isNameValid(name_->text())) {
        problem = u"Invalid Name"_qs;
    } else if (!FormValidator::isEmailValid(email_->text())) {
        problem = u"Invalid Email Address"_qs;
    } else if (!PasswordRule::isLongEnough(password_->text())) {
        problem = u"Password must be at least 6 letter"_qs;
    } else if (stateValue_ == QString::fromLatin1(RegistrationStates::kPlaceholder) && !DefaultConfig::inReviewMode()) {
        problem = u"Invalid State"_qs;
    }
    if (!problem.isEmpty()) {
        UIHelper::showMessage(this, problem);
        return;
    }
    waiting_ = true;
    otp_->add(RegisterUserThroughOtp{form()});
}

void OtpSignUp::onState() {
    const OtpAuthenticationState& state = otp_->state();
    const bool busy = std::holds_alternative<OtpAuthLoading>(state);
    save_->setLoading(busy);
    loading_->setVisible(busy);
    if (!waiting_ || busy) return;
    if (std::holds_alternative<UserRegistered>(state)) {
        waiting_ = false;
        platform::fireAndForget(SignInFlow::enterApp(this), u"Home after registration"_qs);
    } else if (const auto* error = std::get_if<OtpAuthenticationError>(&state)) {
        waiting_ = false;
        UIHelper::showMessage(this, QString::fromStdString(error->message));
    }
}

}  // namespace app
