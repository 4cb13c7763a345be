#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace app {

struct MoveOptions {
    bool clearRoute = false;       // the new screen becomes the only one (wins over the next)
    bool pushReplacement = false;  // the new screen replaces the current top one
};

// Opens `component` as a new screen on the navigator of `context` (the global one without a
// context). Nothing happens for a missing component. The navigation is not awaited.
void moveTo(QWidget* context, QWidget* component, MoveOptions options = {});
// The same for a screen built here: a screen that throws while it is built is reported and an
// error view opens in its place, so the failure never escapes the slot or timer that opened it.
// `what` names the screen in the report.
void moveTo(QWidget* context, const std::function<QWidget*()>& build, const QString& what,
            MoveOptions options = {});

// Prepares `component` as a page route: it slides in from below with the standard ease curve
// once it is shown. Returns the route's name (the component's class, or its object name).
QString pageRoute(QWidget* component);

}  // namespace app
