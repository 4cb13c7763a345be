#pragma once

#include "platform/embedder/app_context.h"

#include <QStringList>

class QWidget;

namespace app {

// The app's hold on what the program handed it at start: the messenger and view registry of the
// embedder, the command line, and the slot its root component goes into.
class AppHost {
public:
    static void attach(platform::AppContext* context);
    static platform::AppContext* context();
    static QStringList arguments();
    static void setRoot(QWidget* root);
};

}  // namespace app
