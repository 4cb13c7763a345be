#pragma once

#include <QString>
#include <QWidget>
#include <chrono>

#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/support/test_helpers.h"

namespace testing_support {

// Waits until the navigator's top route is named `name`.
inline bool waitForTop(const platform::Navigator& nav, const QString& name,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return waitUntil([&] { return nav.topRouteName() == name; }, limit);
}

// The next snack-bar message shown over `within` ("" when none comes in time); it is put away, so
// the next one shows at once.
inline QString takeSnackMessage(QWidget* within,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    platform::SnackBarHost* host = platform::SnackBarHost::of(within);
    if (!host || !waitUntil([&] { return host->isShowing(); }, timeout)) return {};
    const QString text = host->currentMessage();
    host->hideCurrent();
    spin(std::chrono::milliseconds(5));
    return text;
}

}  // namespace testing_support
