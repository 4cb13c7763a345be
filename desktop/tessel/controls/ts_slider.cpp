/*
 * Spreads a double range over Qt's integer steps and draws the track and knob itself. A value set
 * by code is clamped and turned into a step; a drag moves only Qt's slider position until the
 * release commits it, and the value change then writes the double and calls the delegate. Both
 * directions end in the same Qt signal, so m_syncing marks the changes made by code and keeps them
 * from being reported as the user's.
 */
#include "desktop/tessel/controls/ts_slider.h"

#include "desktop/tessel/controls/view_helpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tessel {

namespace {
// Qt's slider counts in integers: the double range is spread over this many steps.
constexpr int sliderSteps = 100000;
}  // namespace

TSSlider::TSSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(0, sliderSteps);
    setPageStep(sliderSteps / 20);
    setFocusPolicy(Qt::NoFocus);
    // Values are committed when a drag ends, not while it runs.
    setTracking(false);
    connect(this, &QAbstractSlider::valueChanged, this, &TSSlider::userChangedPosition);
}

// A destroyed QObject delegate reads as null here. A delegate of another kind is not tracked, so
// it must outlive the slider or be replaced first.
TSSliderDelegate* TSSlider::delegate() const {
    return m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
}

void TSSlider::setDelegate(TSSliderDelegate* delegate) {
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // A cleared QPointer looks the same as one that was never set; this flag keeps the two cases
    // apart.
    m_delegateIsObject = m_delegateObject != nullptr;
}

void TSSlider::setTrackFillColor(const QColor& color) {
    m_trackFillColor = color;
    update();
}

void TSSlider::setDoubleValue(double value) {
    // std::clamp needs its bounds in order, so a maximum below the minimum counts as the minimum:
    // with minimum 5 and maximum 1 the value becomes 5.
    m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    syncPosition();
}

void TSSlider::setMaxValue(double maximum) {
    m_maximum = maximum;
    // Fits the current value to the new bound: a value of 7 becomes 4 when the maximum drops to 4,
    // and raising the maximum again does not bring 7 back.
    setDoubleValue(m_value);
}

void TSSlider::setMinValue(double minimum) {
    m_minimum = minimum;
    setDoubleValue(m_value);
}

void TSSlider::syncPosition() {
    // Playback keeps setting the value: while the user drags, the knob stays with the pointer.
    if (isSliderDown()) return;
    // In a range of 0 to 200, the value 50 gives 50 / 200 * 100000 = step 25000. An empty or
    // reversed range stays at step 0.
    const double span = m_maximum - m_minimum;
    const int position =
        span > 0 ? static_cast<int>(std::lround((m_value - m_minimum) / span * sliderSteps)) : 0;
    // setValue emits valueChanged before it returns. Without the flag, the exact double would be
    // replaced by its rounded step and sent to the delegate.
    m_syncing = true;
    setValue(position);
    m_syncing = false;
    update();
}

void TSSlider::userChangedPosition(int position) {
    if (m_syncing) return;
    // The product is a double, so the division keeps its fraction: step 25000 in a range of 0 to
    // 200 gives 50.
    m_value = m_minimum + (m_maximum - m_minimum) * position / sliderSteps;
    progressSliderTouchEnded();
}

void TSSlider::progressSliderTouchEnded() {
    // The new value is already stored at this point; the flag silences only the report.
    if (!m_isUserInteractionEnabled) return;
    TSSliderDelegate* target = delegate();
    if (!target) return;
    target->slider(static_cast<double>(floatValue()), ControlEvents::touchEnded);
}

// With a width of 112 the track runs from 6 to 106, so x = 31 gives 25 / 100, step 25000. Points
// beyond an end count as that end, and a widget too narrow for a track gives 0.
int TSSlider::positionAt(double x) const {
    const double span = trackRight() - trackLeft();
    const double fraction = span > 0 ? (x - trackLeft()) / span : 0;
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * sliderSteps));
}

void TSSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Marking the slider as down comes first: from here on syncPosition leaves the knob alone.
    setSliderDown(true);
    setSliderPosition(positionAt(event->position().x()));
    event->accept();
}

void TSSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    setSliderPosition(positionAt(event->position().x()));
    event->accept();
}

void TSSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isSliderDown()) {
        event->ignore();
        return;
    }
    // The last position has to be set before the slider goes up, since that is the position Qt
    // commits.
    setSliderPosition(positionAt(event->position().x()));
    // With tracking off, letting go is what sets the value, and the value change is the report.
    setSliderDown(false);
    event->accept();
}

void TSSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha(this));
    painter.setRenderHint(QPainter::Antialiasing);
    // While dragging, the knob follows the pointer; otherwise the committed value.
    const double span = m_maximum - m_minimum;
    const double fraction = isSliderDown() ? double(sliderPosition()) / sliderSteps
                                           : (span > 0 ? (m_value - m_minimum) / span : 0);
    const double knob = knobRadius;
    const double left = trackLeft();
    const double right = trackRight();
    const double y = height() / 2.0;
    const double track = 3;
    const double at = left + (right - left) * std::clamp(fraction, 0.0, 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 77));
    painter.drawRoundedRect(QRectF(left, y - track / 2, right - left, track), track / 2, track / 2);
    painter.setBrush(m_trackFillColor);
    painter.drawRoundedRect(QRectF(left, y - track / 2, at - left, track), track / 2, track / 2);
    painter.setBrush(m_tintColor.value_or(Qt::white));
    painter.drawEllipse(QPointF(at, y), knob, knob);
}

}  // namespace tessel
