#pragma once

#include <QWidget>

namespace app {

// Takes a rebuilt part of a screen away. The tap that led here may come from inside it, so it is
// deleted once the tap is over, but out of sight and out of the widget tree at once.
inline void retirePart(QWidget* part) {
    if (!part) return;
    part->hide();
    part->setParent(nullptr);
    part->deleteLater();
}

}  // namespace app
