#pragma once

class QWidget;

namespace platform {
struct AppContext;
}

namespace app {

// This flavor's entry: builds its settings record once and runs the common start. Returns the
// root component to show.
QWidget* mainVelmoraClasses();

// Starts the app inside the host the program made: builds the root component and shows it.
int startApp(platform::AppContext* context);

}  // namespace app
