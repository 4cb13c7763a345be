#pragma once

#include <QStringList>

class QWidget;

namespace platform {

class BinaryMessenger;
class PlatformViewRegistry;

// What the program hands to the app library's entry point. The app shows its root component by
// calling `setRoot`; the host view owns it from then on.
struct AppContext {
    int version = 1;
    QStringList arguments;  // the program's command line
    BinaryMessenger* messenger = nullptr;
    PlatformViewRegistry* views = nullptr;
    void (*setRoot)(AppContext* context, QWidget* root) = nullptr;
    void* host = nullptr;  // the embedder's own, for setRoot
};

// The app library's one exported entry point: returns 0 when the app started.
using AppEntryPoint = int (*)(AppContext* context);
inline constexpr const char* kAppEntryPointName = "velmora_app_main";
inline constexpr int kAppContextVersion = 1;

}  // namespace platform
