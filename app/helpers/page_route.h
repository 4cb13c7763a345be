#pragma once

#include <QString>

class QWidget;

namespace app {

struct MoveOptions {
    bool clearRoute = false;       // the new screen becomes the only one (wins over the next)
    bool pushReplacement = false;  // the new screen replaces the current top one
};

// Opens `component` as a new screen on the navigator of `context` (the global one without a
// context). Nothing happens for a missing component. The navigation is not awaited.
void moveTo(QWidget* context, QWidget* component, MoveOptions options = {});

// Prepares `component` as a page route: it slides in from below with the standard ease curve
// once it is shown. Returns the route's name (the component's class, or its object name).
QString pageRoute(QWidget* component);

}  // namespace app
