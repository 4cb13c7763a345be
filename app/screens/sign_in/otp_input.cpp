/*
 * Keeps QLineEdit's editing but replaces its painting, so the typed text appears as one digit per
 * box. The base paintEvent is not called, so the highlighted box takes the place of the caret.
 */
#include "app/screens/sign_in/otp_input.h"

#include "app/helpers/kit_settings.h"

#include <QPainter>
#include <algorithm>
#include <QRegularExpressionValidator>

namespace app {

namespace {
constexpr int kBox = 50;
constexpr int kGap = 20;
}  // namespace

OtpInput::OtpInput(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("otpInput"));
    setMaxLength(kLength);
    // The 4 in the pattern repeats kLength; change both together.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData);
    setFixedSize(sizeHint());
}

// Four boxes and three gaps: 4 * 50 + 3 * 20 = 260 wide.
QSize OtpInput::sizeHint() const { return {kLength * kBox + (kLength - 1) * kGap, kBox}; }

void OtpInput::setErrorState(bool error) {
    if (error == m_error) return;
    m_error = error;
    update();
}

void OtpInput::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = KitSettings::current().primaryColor;
    QFont digits = font();
    digits.setPixelSize(22);
    painter.setFont(digits);
    const QString typed = text();
    for (int i = 0; i < kLength; ++i) {
        // The half-pixel inset keeps a one-pixel border sharp and inside the widget: the last box
        // runs from 210.5 to 259.5 of 260.
        const QRectF box(i * (kBox + kGap) + 0.5, 0.5, kBox - 1, kBox - 1);
        // With all four digits typed the index would be 4, so it is capped at 3 and the last box
        // stays marked.
        const bool current = hasFocus() && i == std::min<int>(typed.size(), kLength - 1);
        const QColor border = m_error ? QColor(Qt::red) : current ? primary : QColor(0x9E, 0x9E, 0x9E);
        painter.setPen(QPen(border, current || m_error ? 2 : 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 8, 8);
        if (i < typed.size()) {
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, typed.mid(i, 1));
        }
    }
}

}  // namespace app
