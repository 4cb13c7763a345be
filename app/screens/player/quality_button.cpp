/*
 * Builds a flat, left-aligned row button whose click runs the callback handed to its constructor.
 */
#include "app/screens/player/quality_button.h"

namespace app {

QualityButton::QualityButton(std::function<void()> onTap, const QString& label, QWidget* parent)
    : QPushButton(label, parent) {
    setObjectName(QStringLiteral("qualityButton"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    setStyleSheet(
        QStringLiteral("#qualityButton { text-align: left; padding: 10px 16px; border: none;"
                       " border-bottom: 1px solid #e6e6e6; background: white; font-size: 15px; }"
                       "#qualityButton:hover { background: #f3f5fb; }"));
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws std::bad_function_call, so a row made without a
        // callback ignores its tap.
        if (onTap) onTap();
    });
}

}  // namespace app
