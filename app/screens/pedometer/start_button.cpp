/*
 * Makes a push button of a fixed 120 by 120 whose 60px corner radius, half its side, turns the
 * square into a circle.
 */
#include "app/screens/pedometer/start_button.h"

namespace app {

StartButton::StartButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setObjectName(u"StartButton"_qs);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(120, 120);
    setStyleSheet(
        u"QPushButton { background: #1565C0; color: white; border: none; border-radius: 60px;"
        " font-size: 20px; font-weight: bold; }"_qs);
}

}  // namespace app
