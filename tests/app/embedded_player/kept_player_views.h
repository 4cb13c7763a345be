#pragma once

#include <QApplication>
#include <QWidget>

namespace app::embedded_test {

// A closed native player's view is still kept, hidden, until the player answered with its
// position.
inline bool playerViewsKept() {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("platform::PlatformView")) return true;
    return false;
}

}  // namespace app::embedded_test
