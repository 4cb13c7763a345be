#pragma once

#include <QSize>
#include <QWidget>

#include "platform/ui/responsive.h"

namespace testing_support {

// For a test of a layout at one window size: `window` takes `size`, and the app's window class
// (phone or wider) is that size's while this lives.
class WindowSize {
public:
    WindowSize(QWidget& window, QSize size) {
        platform::Responsive::instance().setOverrideSize(size);
        window.resize(size);
    }
    ~WindowSize() { platform::Responsive::instance().clearOverrideSize(); }
    WindowSize(const WindowSize&) = delete;
    WindowSize& operator=(const WindowSize&) = delete;
};

}  // namespace testing_support
