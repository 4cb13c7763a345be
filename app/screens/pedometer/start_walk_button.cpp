/*
 * Styles a push button with a fixed caption and a least height of 48; what a click does is left to
 * its owner.
 */
#include "app/screens/pedometer/start_walk_button.h"

namespace app {

StartWalkButton::StartWalkButton(QWidget* parent) : QPushButton(u"Start Walk"_qs, parent) {
    setObjectName(u"StartWalkButton"_qs);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setStyleSheet(
        u"QPushButton { background: #1565C0; color: white; border: none; border-radius: 10px;"
        " font-size: 16px; font-weight: bold; }"_qs);
}

}  // namespace app
