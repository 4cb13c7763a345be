/*
 * Edits one typed answer in a dialog and hands it to the blocs of the running test. In number mode
 * each text change is filtered through withoutLetters, while text mode leaves the input alone. The
 * Save button and the confirming key, caught by an event filter on the editor, both end in save,
 * which adds its events and then closes the dialog. Cancelling closes it without adding an event.
 */
#include "app/screens/test_screen/subjective_question_input_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/blocs/test_run/is_attempted_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/test_screen/close_route.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

SubjectiveQuestionInputDialog::SubjectiveQuestionInputDialog(QString text, std::int64_t pageIndex,
                                                             bool textMode, QWidget* parent)
    : QWidget(parent), m_pageIndex(pageIndex), m_textMode(textMode) {
    setObjectName(u"SubjectiveQuestionInputDialog"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#SubjectiveQuestionInputDialog { background: white; border-radius: 10px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(u"typedAnswer"_qs);
    m_editor->setPlaceholderText(u"Write your answer"_qs);
    const int line = m_editor->fontMetrics().lineSpacing();
    // The editor grows between 6 and 25 lines of its font: with a line spacing of 20 pixels that
    // is 132 to 512 pixels.
    m_editor->setMinimumHeight(line * 6 + 12);
    m_editor->setMaximumHeight(line * 25 + 12);
    // The initial text is filtered here because the textChanged handler is connected only
    // afterwards and does not see it.
    m_editor->setPlainText(m_textMode ? text : withoutLetters(text));
    if (!m_textMode) {
        m_editor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
            // The setPlainText call below emits textChanged again; the flag ends that nested call
            // at once.
            if (m_filtering) return;
            const QString text = m_editor->toPlainText();
            const QString kept = withoutLetters(text);
            if (kept == text) return;
            m_filtering = true;
            QTextCursor cursor = m_editor->textCursor();
            // Moves the cursor back by the number of letters removed before it. With "1a2b3" and
            // the cursor at 4, "1a2b" shrinks to "12", so the position becomes 4 - (4 - 2) = 2. It
            // has to be worked out before setPlainText, which resets the cursor.
            const int position =
                cursor.position() - static_cast<int>(text.left(cursor.position()).size() -
                                                     withoutLetters(text.left(cursor.position())).size());
            m_editor->setPlainText(kept);
            cursor = m_editor->textCursor();
            cursor.setPosition(qBound(0, position, static_cast<int>(kept.size())));
            m_editor->setTextCursor(cursor);
            m_filtering = false;
        });
    }
    // The filter sees key presses before the editor does, so a confirming Return never reaches it
    // as a line break.
    m_editor->installEventFilter(this);
    column->addWidget(m_editor);
    auto* buttons = new QHBoxLayout;
    auto* cancelButton = new QPushButton(u"Cancel"_qs, this);
    cancelButton->setObjectName(u"cancelButton"_qs);
    cancelButton->setStyleSheet(
        u"QPushButton { background: #9E9E9E; color: white; border: none; padding: 10px 18px; border-radius: 6px; }"_qs);
    auto* saveButton = new QPushButton(u"Save"_qs, this);
    saveButton->setObjectName(u"saveButton"_qs);
    saveButton->setStyleSheet(
        u"QPushButton { background: %1; color: white; border: none; padding: 10px 18px; border-radius: 6px; }"_qs
            .arg(QColor::fromRgba(FlavorConfig::instance().primaryColor).name()));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    column->addLayout(buttons);
    setMinimumWidth(300);
}

QString SubjectiveQuestionInputDialog::withoutLetters(const QString& text) {
    // Only the 52 plain Latin letters go; digits, signs, spaces and other scripts stay. "1e5"
    // therefore becomes "15". The expression is static so that it is built once, not on every
    // keystroke.
    static const QRegularExpression letters(QStringLiteral("[a-zA-Z]"));
    QString kept = text;
    kept.remove(letters);
    return kept;
}

SubjectiveQuestionInputDialog* SubjectiveQuestionInputDialog::open(QWidget* context, QString text,
                                                                   std::int64_t pageIndex, bool textMode) {
    // Falls back to the global navigator when the context has none. With neither, no dialog is
    // created and the caller gets null.
    auto* navigator = platform::Navigator::of(context);
    if (!navigator) navigator = platform::Navigator::global();
    if (!navigator) return nullptr;
    auto* dialog = new SubjectiveQuestionInputDialog(std::move(text), pageIndex, textMode);
    platform::fireAndForget(
        platform::showDialog(*navigator, dialog, true, u"SubjectiveQuestionInputDialog"_qs),
        u"SubjectiveQuestionInputDialog"_qs);
    return dialog;
}

void SubjectiveQuestionInputDialog::save() {
    const QString text = m_editor->toPlainText();
    // A blank answer leaves the dialog open and adds no event.
    if (UIHelper::isStringNOE(text)) return;
    // Pages count from 0 and questions from 1, so page 4 holds question 5.
    const std::int64_t number = m_pageIndex + 1;
    Option typed;
    typed.option = text.toStdString();
    typed.optionval = text.toStdString();
    typed.optionImage = "";
    typed.optionNumber = 2;
    typed.selected = true;
    typed.isTypedAnswer = true;
    // Both lookups start from this widget, so they come before close takes the dialog away.
    platform::BlocProvider::lookup<TestPaperBloc>(this)->add(UpdateOptionEvent{number, 2, true, 2, typed});
    platform::BlocProvider::lookup<IsAttemptedBloc>(this)->add(MarkQuestionAsAttempted{number, true});
    UIHelper::hideKeyboard();
    close();
}

bool SubjectiveQuestionInputDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Enter key of the number pad carries the keypad modifier; masking it out lets that
        // key confirm like the main Return. The remaining modifiers must match exactly, so
        // Ctrl+Shift+Return does not confirm a text.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool confirm = m_textMode ? modifiers == Qt::ControlModifier : modifiers == Qt::NoModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && confirm) {
            save();
            // The key counts as handled even when save refused a blank answer, so no line break is
            // inserted.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SubjectiveQuestionInputDialog::cancel() { close(); }

void SubjectiveQuestionInputDialog::close() { closeRoute(this); }

}  // namespace app
