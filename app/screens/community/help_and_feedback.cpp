/*
 * Builds the help form, checks its values and sends them to a `HelpBloc`. `submit()` runs
 * `validationMessage()` and, if nothing is wrong, raises `m_helpRequested` and adds one
 * `LoadHelp`. The bloc's states come back through `apply()`, which drives the loader, reports the
 * outcome and lowers the flag again. While that flag is up, further submissions are ignored.
 */
#include "app/screens/community/help_and_feedback.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/form_validator.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/input_field.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// Serves both as the picker's first entry and as the mark that nothing has been chosen, so the
// picker and `validationMessage()` must use this same text.
const QString kSelectIssue = u"Select Issue"_qs;

}  // namespace

HelpAndFeedback::HelpAndFeedback(QWidget* parent) : QWidget(parent) {
    setObjectName(u"HelpAndFeedback"_qs);
    const FlavorConfig& flavor = FlavorConfig::instance();
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    // A label keeps to its field's column, so on a wide window it stands over its field.
    auto labelled = [column](const QString& label, QWidget* field) {
        UIHelper::addToForm(column, new QLabel(label));
        UIHelper::addToForm(column, field);
    };
    m_name = new InputField({.hintText = u"Name"_qs, .keyboardType = KeyboardType::name});
    m_name->setObjectName(u"nameField"_qs);
    labelled(u"Name"_qs, m_name);
    m_email = new InputField({.hintText = u"E-mail"_qs, .keyboardType = KeyboardType::text});
    m_email->setObjectName(u"emailField"_qs);
    labelled(u"E-mail"_qs, m_email);
    m_phone = new InputField(
        {.hintText = u"Phone Number"_qs, .keyboardType = KeyboardType::phone, .maxLength = 10});
    m_phone->setObjectName(u"phoneField"_qs);
    labelled(u"Phone Number"_qs, m_phone);
    m_issue = new QComboBox;
    m_issue->setObjectName(u"issuePicker"_qs);
    QStringList issues{kSelectIssue, u"Payment Help"_qs};
    // The flavor's own issues go between the fixed ones: with "A" and "B" the picker reads Select
    // Issue, Payment Help, A, B, Others. The prompt must stay at index 0, which is where a
    // successful submission resets the picker.
    issues << flavor.customHelpIssues << u"Others"_qs;
    m_issue->addItems(issues);
    UIHelper::addToForm(column, m_issue);
    m_reason = new QPlainTextEdit;
    m_reason->setObjectName(u"reasonBox"_qs);
    m_reason->setPlaceholderText(u"Write about the problem"_qs);
    // Tab moves on to the next field instead of typing a tab character into the text.
    m_reason->setTabChangesFocus(true);
    // Room for five lines plus 12 pixels: a line spacing of 16 gives 92. Longer text scrolls
    // inside the box.
    m_reason->setMaximumHeight(m_reason->fontMetrics().lineSpacing() * 5 + 12);
    UIHelper::addToForm(column, m_reason);
    auto* submitButton = new PrimaryButton({.onPressed = [this] { submit(); }, .text = u"Submit Issue"_qs});
    submitButton->setObjectName(u"submitButton"_qs);
    UIHelper::addToForm(column, submitButton);
    m_loader = new Loading;
    m_loader->hide();
    column->addWidget(m_loader);
    // A number that is empty or only spaces leaves the button out; the Telegram link below follows
    // the same rule.
    if (!flavor.whatsappInHelp.trimmed().isEmpty()) {
        const QString number = flavor.whatsappInHelp;
        auto* whatsapp = new PrimaryButton(
            {.onPressed = [number] { UIHelper::openWhatsapp(number); }, .text = u"Whatsapp Support"_qs});
        whatsapp->setObjectName(u"whatsappButton"_qs);
        UIHelper::addToForm(column, whatsapp);
    }
    if (!flavor.telegramInHelp.trimmed().isEmpty()) {
        const QString link = flavor.telegramInHelp;
        auto* telegram = new PrimaryButton(
            {.onPressed = [this, link] { UIHelper::openLinks(this, link); }, .text = u"Telegram Support"_qs});
        telegram->setObjectName(u"telegramButton"_qs);
        UIHelper::addToForm(column, telegram);
    }
    column->addStretch(1);
    auto* scroll = new VerticalScrollArea(form);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold(
        {.body = scroll, .title = u"Help"_qs, .backgroundColor = QColor(0xF5, 0xF5, 0xF5)}, this));
    m_bloc = platform::BlocProvider::lookup<HelpBloc>(this);
    // Subscribing comes last because `apply()` uses the loader and the fields, which all exist by
    // now.
    m_subscription = m_bloc->listen([this](const HelpState& state) { apply(state); });
}

std::optional<QString> HelpAndFeedback::validationMessage(const QString& email, const QString& phone,
                                                          const QString& name, const QString& reason,
                                                          const QString& issue) {
    // The first failed check wins, so the student sees one message at a time. Each message is
    // fixed, whatever the validator's reason for refusing the value.
    if (!FormValidator::isEmailValid(email)) return u"Email cannot be empty"_qs;
    if (!FormValidator::isPhoneValid(phone)) return u"Number cannot be empty"_qs;
    if (!FormValidator::isNameValid(name)) return u"Name cannot be empty"_qs;
    // The reason is held to the same rule as the name.
    if (!FormValidator::isNameValid(reason)) return u"Reason cannot be empty"_qs;
    // With the other four values accepted and the picker untouched, this is the message that comes
    // back.
    if (issue == kSelectIssue) return u"Select issue"_qs;
    return std::nullopt;
}

void HelpAndFeedback::submit() {
    // Stays in force until `apply()` sees a submitted or an error state.
    if (m_helpRequested) return;
    const QString reason = m_reason->toPlainText();
    if (const auto message = validationMessage(m_email->text(), m_phone->text(), m_name->text(), reason,
                                               m_issue->currentText())) {
        UIHelper::showMessage(this, *message);
        return;
    }
    // Set at once: a second tap before the machine's first state arrives sends nothing either.
    m_helpRequested = true;
    // The second value is sent empty, as the form has no field for it.
    m_bloc->add(LoadHelp{m_email->text(), QString(), m_name->text(), m_issue->currentText(), m_phone->text(),
                         reason});
}

void HelpAndFeedback::apply(const HelpState& state) {
    if (std::holds_alternative<HelpLoading>(state)) {
        // Already true after this form's own `submit()`; setting it again makes any loading state
        // block the button.
        m_helpRequested = true;
        m_loader->show();
    } else if (std::holds_alternative<HelpSubmitted>(state)) {
        m_helpRequested = false;
        m_loader->hide();
        // The dialog isn't awaited, so the fields below are cleared without waiting for it to be
        // closed.
        platform::fireAndForget(UIHelper::showSuccessDialog(this, u"Issue submitted successfully!"_qs),
                                u"HelpAndFeedback.success"_qs);
        for (InputField* field : {m_name, m_email, m_phone}) field->lineEdit()->clear();
        m_reason->clear();
        m_issue->setCurrentIndex(0);
    } else if (const auto* error = std::get_if<HelpError>(&state)) {
        // The entries stay in place after an error, so the student can submit them again at once.
        m_helpRequested = false;
        m_loader->hide();
        UIHelper::showMessage(this, error->message);
    }
}

}  // namespace app
