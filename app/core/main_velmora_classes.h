#pragma once

class QWidget;

namespace app {

// This flavor's entry: builds its settings record once and runs the common start. Returns the
// root component to show.
QWidget* mainVelmoraClasses();

}  // namespace app
