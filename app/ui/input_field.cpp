/*
 * Wraps a line edit and an error label into one form field. The constructor turns the parameters
 * into settings and signal connections; after that the look depends on two pieces of state.
 * m_enablePassword is flipped by the eye and carried out by applyPasswordState, while errorText is
 * replaced by setErrorText and carried out by applyStyle.
 */
#include "app/ui/input_field.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QValidator>
#include <QVBoxLayout>

namespace app {

namespace {

// The grey eye of a password field: open while the text is hidden, crossed out while shown.
QIcon eyeIcon(bool crossed) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 2));
    QPainterPath outline;
    outline.moveTo(3, 12);
    outline.quadTo(12, 3, 21, 12);
    outline.quadTo(12, 21, 3, 12);
    painter.drawPath(outline);
    painter.setBrush(QColor(0x9E, 0x9E, 0x9E));
    painter.drawEllipse(QPointF(12, 12), 3, 3);
    if (crossed) painter.drawLine(4, 20, 20, 4);
    return QIcon(pixmap);
}

}  // namespace

InputField::InputField(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_edit = new QLineEdit(m_params.text, this);
    m_edit->setPlaceholderText(m_params.hintText);
    m_edit->setEnabled(m_params.enabled);
    if (m_params.maxLength) m_edit->setMaxLength(*m_params.maxLength);
    if (m_params.inputFormatter) {
        m_params.inputFormatter->setParent(m_edit);
        m_edit->setValidator(m_params.inputFormatter);
    }
    if (m_params.keyboardType == KeyboardType::number || m_params.keyboardType == KeyboardType::phone) {
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    } else if (m_params.keyboardType == KeyboardType::emailAddress) {
        m_edit->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    }
    // textEdited reports only the user's edits, so the setText here does not call this handler
    // again. setText moves the cursor to the end, hence the saved position: typing b into the
    // middle of AC gives ABC with the cursor still after the B.
    if (m_params.capitalizeCharacters) {
        connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            const int cursor = m_edit->cursorPosition();
            if (text != text.toUpper()) {
                m_edit->setText(text.toUpper());
                m_edit->setCursorPosition(cursor);
            }
        });
    }
    // Connected after the initial text and the length limit are set, so onChanged does not run for
    // them. It does run for later changes made by code, since textChanged reports those as well.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_params.onChanged) m_params.onChanged(text);
    });
    // With a validator set, QLineEdit sends returnPressed only when the text is acceptable, so
    // onSubmitted does not run for an incomplete entry.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_params.onSubmitted) m_params.onSubmitted();
    });
    column->addWidget(m_edit);
    m_error = new QLabel(this);
    m_error->setStyleSheet(QStringLiteral("color: #F44336; font-size: 12px;"));
    column->addWidget(m_error);

    // What counts is that no kind was given at all: KeyboardType::none is a value like the others
    // and makes a plain field. In a plain field m_toggle stays null.
    m_enablePassword = !m_params.keyboardType.has_value();
    if (m_enablePassword) {
        m_toggle = m_edit->addAction(eyeIcon(false), QLineEdit::TrailingPosition);
        connect(m_toggle, &QAction::triggered, this, [this] {
            m_enablePassword = !m_enablePassword;
            applyPasswordState();
        });
    }
    // Focus goes to the inner line edit, not to this widget, so its events have to be watched from
    // outside.
    m_edit->installEventFilter(this);
    applyPasswordState();
    applyStyle();
}

void InputField::applyPasswordState() {
    m_edit->setEchoMode(m_enablePassword ? QLineEdit::Password : QLineEdit::Normal);
    // Hidden text gets neither corrections nor suggestions.
    Qt::InputMethodHints hints = m_edit->inputMethodHints();
    // Only these three flags change, so the digit or e-mail hints set in the constructor remain.
    hints.setFlag(Qt::ImhSensitiveData, m_enablePassword);
    hints.setFlag(Qt::ImhNoPredictiveText, m_enablePassword);
    hints.setFlag(Qt::ImhHiddenText, m_enablePassword);
    m_edit->setInputMethodHints(hints);
    if (m_toggle) {
        m_toggle->setIcon(eyeIcon(!m_enablePassword));
        m_toggle->setToolTip(m_enablePassword ? tr("Show") : tr("Hide"));
    }
}

void InputField::setErrorText(std::optional<QString> errorText) {
    m_params.errorText = std::move(errorText);
    applyStyle();
}

void InputField::applyStyle() {
    const bool error = m_params.errorText.has_value();
    const QString idle = error ? QStringLiteral("#F44336") : QStringLiteral("#D4D4D4");
    const QString focused = error ? QStringLiteral("#F44336") : QStringLiteral("#843CD3");
    QString sheet = QStringLiteral(
                        "QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 10px 12px;"
                        " font-size: 15px; background: white; }"
                        "QLineEdit:focus { border-color: %2; }")
                        .arg(idle, focused);
    if (m_params.cursorColor) {
        sheet +=
            QStringLiteral("QLineEdit { selection-background-color: %1; }").arg(m_params.cursorColor->name());
    }
    // The sheet replaces the former one as a whole, so it is built from the full state each time
    // and no old error colour stays behind.
    m_edit->setStyleSheet(sheet);
    // Without a value the border is grey and the label hidden; with an empty string the border is
    // red and the label still hidden; with "Required" both show. A hidden label takes no room in
    // the column.
    const bool hasMessage = error && !m_params.errorText->isEmpty();
    m_error->setText(hasMessage ? *m_params.errorText : QString());
    m_error->setVisible(hasMessage);
}

bool InputField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::FocusIn) {
        // Bring the field to the top of the nearest scrolling page.
        for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
                // Only the nearest scroll area is moved, and with margins of 0 it scrolls no
                // further than showing the field needs.
                scroll->ensureWidgetVisible(this, 0, 0);
                break;
            }
        }
    }
    // The event is only observed here; it still goes on to the line edit, which needs it to take
    // the focus.
    return QWidget::eventFilter(watched, event);
}

}  // namespace app
