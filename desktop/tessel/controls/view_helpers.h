#pragma once

#include "desktop/tessel/engine/core/content_mode.h"

#include <QColor>
#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace tessel {

// View members the player views are written against, on plain widgets. Their values are kept as
// properties of the widget; the controls of this folder paint with them. Opacity is painted by each
// overlay itself (never a graphics effect: the overlays lie over the GL video).

// The widget's own opacity, 1 when never set.
double alpha(const QWidget* view);
// Sets the opacity and repaints; inside `animate` the change is animated instead.
void setAlpha(QWidget* view, double alpha);
// The opacity the widget paints with: its own times that of every ancestor up to its window.
double effectiveAlpha(const QWidget* view);

// The background colour, none when never set (or cleared).
std::optional<QColor> backgroundColor(const QWidget* view);
void setBackgroundColor(QWidget* view, std::optional<QColor> color);
double cornerRadius(const QWidget* view);
void setCornerRadius(QWidget* view, double radius);
// Paints the background colour over the widget's rectangle with its corner radius; nothing when it
// has none. The painter's opacity is the caller's.
void paintBackground(QPainter& painter, const QWidget* view);

// How the widget's picture fills it. Set: the three scaling modes and `center` are kept; any other
// mode changes nothing. Read: `center` and anything never set read back as `scaleAspectFit`.
ContentMode contentMode(const QWidget* view);
void setContentMode(QWidget* view, ContentMode mode);
// Whether the picture is centred at its own size (the mode `center` was set).
bool isContentCentered(const QWidget* view);

// Turns the widget's picture about its centre to `degrees`, replacing any earlier rotation, so 0
// undoes it. Clockwise on screen.
void centerRotate(QWidget* view, double degrees);
double rotation(const QWidget* view);

// Lays the widget's layout out now, when it has one.
void layoutIfNeeded(QWidget* view);

// Runs `animations` at once; the opacity changes it makes through `setAlpha` run over `seconds`.
// `completion` runs with true when they have all finished (at once when there were none).
void animate(double seconds, const std::function<void()>& animations,
             const std::function<void(bool)>& completion = {});

}  // namespace tessel
