#pragma once

#include <functional>

class QWidget;

namespace app {

// Runs `step` once, from the event loop, after `widget` (or a child it has by now) has first been
// painted: work a screen
// starts "after its first frame" so that the frame is not held back by it. Nothing runs when
// the widget goes before it is painted.
void afterFirstPaint(QWidget* widget, std::function<void()> step);

}  // namespace app
