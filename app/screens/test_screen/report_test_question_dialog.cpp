/*
 * Lets the user pick a reason for reporting a question and sends it through a cubit. open builds
 * the dialog and shows it on a navigator; a toggled radio button reaches choose, which keeps the
 * reason in m_issue; submit passes that to the cubit, whose states come back to onState. When a
 * result arrives, onState shows a message and closes the dialog. The text of a radio button is
 * also its key: choose and radio find buttons by it, and it is what gets sent.
 */
#include "app/screens/test_screen/report_test_question_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/screens/test_screen/close_route.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/overlays.h"

namespace app {

ReportTestQuestionDialog::ReportTestQuestionDialog(QuestionDetails question, std::string testId,
                                                   QWidget* parent)
    : QWidget(parent), m_question(std::move(question)), m_testId(std::move(testId)) {
    setObjectName(u"ReportTestQuestionDialog"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#ReportTestQuestionDialog { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }"_qs);
    setMinimumWidth(300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(u"\u26A0"_qs, this);
    icon->setStyleSheet(u"color: #FBC02D; font-size: 20px;"_qs);
    auto* title = new QLabel(u"Report"_qs, this);
    title->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    header->addWidget(icon);
    header->addWidget(title);
    header->addStretch(1);
    column->addLayout(header);
    m_group = new QButtonGroup(this);
    for (const char* issue : ReportQuestionCubit::kIssues) {
        auto* radio = new QRadioButton(QString::fromUtf8(issue), this);
        radio->setStyleSheet(u"color: #616161;"_qs);
        m_group->addButton(radio);
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            // Switching reasons also toggles the previous button off; that signal is ignored, so
            // m_issue changes just for the newly checked one.
            if (on) choose(radio->text());
        });
        column->addWidget(radio);
    }
    m_note = new QPlainTextEdit(this);
    m_note->setPlaceholderText(u"More Info (Optional)"_qs);
    // Sizes the note field by the font, from three to five lines plus 12 pixels: a line spacing of
    // 17 gives a height between 63 and 97.
    const int line = m_note->fontMetrics().lineSpacing();
    m_note->setMinimumHeight(line * 3 + 12);
    m_note->setMaximumHeight(line * 5 + 12);
    column->addWidget(m_note);
    platform::KeyboardNavigation::confirmOnReturn(m_note, [this] { submit(); });
    column->addWidget(new PrimaryButton({[this] { submit(); }, u"Submit"_qs}, this));
    m_cubit = ReportQuestionCubit::create(this);
    m_subscription = m_cubit->listen([this](const ReportQuestionState& state) { onState(state); });
}

// Uses the navigator around the context, or the global one if there is none. Returns null, without
// creating a dialog, when neither exists, so callers have to check the result.
ReportTestQuestionDialog* ReportTestQuestionDialog::open(QWidget* context, QuestionDetails question,
                                                         std::string testId) {
    auto* navigator = platform::Navigator::of(context);
    if (!navigator) navigator = platform::Navigator::global();
    if (!navigator) return nullptr;
    auto* dialog = new ReportTestQuestionDialog(std::move(question), std::move(testId));
    platform::fireAndForget(platform::showDialog(*navigator, dialog, true, u"ReportTestQuestionDialog"_qs),
                            u"ReportTestQuestionDialog"_qs);
    return dialog;
}

// Returns null when no button carries exactly this text. The cast holds because the constructor
// adds nothing but radio buttons to the group.
QRadioButton* ReportTestQuestionDialog::radio(const QString& issue) const {
    for (auto* button : m_group->buttons())
        if (button->text() == issue) return static_cast<QRadioButton*>(button);
    return nullptr;
}

void ReportTestQuestionDialog::choose(const QString& issue) {
    if (issue.isEmpty()) return;
    m_issue = issue;
    for (auto* button : m_group->buttons()) {
        const bool chosen = button->text() == issue;
        // When choose is called from code, setChecked emits toggled and enters choose once more;
        // by then the button is checked, so the nested call goes no deeper. After a click the
        // button is already checked and this step is skipped.
        if (chosen && !button->isChecked()) button->setChecked(true);
        button->setStyleSheet(chosen ? u"color: black;"_qs : u"color: #616161;"_qs);
    }
}

void ReportTestQuestionDialog::submit() {
    // m_issue stays empty until a reason is chosen, so no report goes out without one and the
    // dialog remains open.
    if (m_issue.isEmpty()) {
        UIHelper::showMessage(this, u"Select an issue"_qs);
        return;
    }
    m_cubit->report(m_question, m_testId, m_issue.toStdString());
}

void ReportTestQuestionDialog::onState(const ReportQuestionState& state) {
    // The second test asks whether there is a result, not whether it is good: a failed report also
    // has a value in done and goes on to the message below.
    if (state.sending || !state.done) return;
    // The snack bar belongs to the page under the dialog, which stays.
    QWidget* context = platform::Navigator::of(this);
    UIHelper::showMessage(context ? context : this, *state.done ? u"Question Reported Successfully"_qs
                                                                : u"An unexpected error occurred"_qs);
    // Both outcomes close the dialog, so after a failure the user has to open it again to retry.
    closeRoute(this);
}

}  // namespace app
