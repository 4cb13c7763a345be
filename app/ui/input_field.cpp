#include "app/ui/input_field.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPainter>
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

InputField::InputField(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    edit_ = new QLineEdit(params_.text, this);
    edit_->setPlaceholderText(params_.hintText);
    edit_->setEnabled(params_.enabled);
    if (params_.maxLength) edit_->setMaxLength(*params_.maxLength);
    if (params_.inputFormatter) {
        params_.inputFormatter->setParent(edit_);
        edit_->setValidator(params_.inputFormatter);
    }
    if (params_.keyboardType == KeyboardType::number || params_.keyboardType == KeyboardType::phone) {
        edit_->setInputMethodHints(Qt::ImhDigitsOnly);
    } else if (params_.keyboardType == KeyboardType::emailAddress) {
        edit_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    }
    if (params_.capitalizeCharacters) {
        connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
            const int cursor = edit_->cursorPosition();
            if (text != text.toUpper()) {
                edit_->setText(text.toUpper());
                edit_->setCursorPosition(cursor);
            }
        });
    }
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (params_.onChanged) params_.onChanged(text);
    });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (params_.onSubmitted) params_.onSubmitted();
    });
    column->addWidget(edit_);
    error_ = new QLabel(this);
    error_->setStyleSheet(QStringLiteral("color: #F44336; font-size: 12px;"));
    column->addWidget(error_);

    enablePassword_ = !params_.keyboardType.has_value();
    if (enablePassword_) {
        toggle_ = edit_->addAction(eyeIcon(false), QLineEdit::TrailingPosition);
        connect(toggle_, &QAction::triggered, this, [this] {
            enablePassword_ = !enablePassword_;
            applyPasswordState();
        });
    }
    edit_->installEventFilter(this);
    applyPasswordState();
    applyStyle();
}

void InputField::applyPasswordState() {
    edit_->setEchoMode(enablePassword_ ? QLineEdit::Password : QLineEdit::Normal);
    // Hidden text gets neither corrections nor suggestions.
    Qt::InputMethodHints hints = edit_->inputMethodHints();
    hints.setFlag(Qt::ImhSensitiveData, enablePassword_);
    hints.setFlag(Qt::ImhNoPredictiveText, enablePassword_);
    hints.setFlag(Qt::ImhHiddenText, enablePassword_);
    edit_->setInputMethodHints(hints);
    if (toggle_) {
        toggle_->setIcon(eyeIcon(!enablePassword_));
        toggle_->setToolTip(enablePassword_ ? tr("Show") : tr("Hide"));
    }
}

void InputField::setErrorText(std::optional<QString> errorText) {
    params_.errorText = std::move(errorText);
    applyStyle();
}

void InputField::applyStyle() {
    const bool error = params_.errorText.has_value();
    const QString idle = error ? QStringLiteral("#F44336") : QStringLiteral("#D4D4D4");
    const QString focused = error ? QStringLiteral("#F44336") : QStringLiteral("#843CD3");
    QString sheet = QStringLiteral(
                        "QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 10px 12px;"
                        " font-size: 15px; background: white; }"
                        "QLineEdit:focus { border-color: %2; }")
                        .arg(idle, focused);
    if (params_.cursorColor) {
        sheet += QStringLiteral("QLineEdit { selection-background-color: %1; }")
                     .arg(params_.cursorColor->name());
    }
    edit_->setStyleSheet(sheet);
    const bool hasMessage = error && !params_.errorText->isEmpty();
    error_->setText(hasMessage ? *params_.errorText : QString());
    error_->setVisible(hasMessage);
}

bool InputField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::FocusIn) {
        // Bring the field to the top of the nearest scrolling page.
        for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
                scroll->ensureWidgetVisible(this, 0, 0);
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace app
