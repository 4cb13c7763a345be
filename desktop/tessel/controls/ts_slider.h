#pragma once

#include "desktop/tessel/controls/ts_slider_delegate.h"

#include <QColor>
#include <QPointer>
#include <QSlider>
#include <optional>

namespace tessel {

// A horizontal slider over a double range. The user's value is committed when the mouse button is
// let go (a click on the track jumps there), and reported to the delegate as `touchEnded` while
// `isUserInteractionEnabled` holds. The float members narrow the double model.
class TSSlider : public QSlider {
    Q_OBJECT
public:
    explicit TSSlider(QWidget* parent = nullptr);

    // Held weakly: a delegate that is also a QObject is dropped when it is destroyed.
    TSSliderDelegate* delegate() const;
    void setDelegate(TSSliderDelegate* delegate);
    double trackHeigt() const { return m_trackHeigt; }
    void setTrackHeigt(double height) { m_trackHeigt = height; }
    bool isPlayable() const { return m_isPlayable; }
    void setIsPlayable(bool playable) { m_isPlayable = playable; }
    bool isUserInteractionEnabled() const { return m_isUserInteractionEnabled; }
    void setIsUserInteractionEnabled(bool enabled) { m_isUserInteractionEnabled = enabled; }
    std::optional<QColor> tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<QColor> color) { m_tintColor = color; }
    // The colour of the track up to the value.
    QColor trackFillColor() const { return m_trackFillColor; }
    void setTrackFillColor(const QColor& color);

    double doubleValue() const { return m_value; }
    void setDoubleValue(double value);
    double maxValue() const { return m_maximum; }
    void setMaxValue(double maximum);
    double minValue() const { return m_minimum; }
    void setMinValue(double minimum);

    float floatValue() const { return static_cast<float>(m_value); }
    void setFloatValue(float value) { setDoubleValue(value); }
    float maximumValue() const { return static_cast<float>(m_maximum); }
    void setMaximumValue(float maximum) { setMaxValue(maximum); }
    float minimumValue() const { return static_cast<float>(m_minimum); }
    void setMinimumValue(float minimum) { setMinValue(minimum); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press puts the knob under the pointer, a drag moves it, the release commits the value.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The knob's radius and the ends of the track it runs along, in pixels.
    static constexpr double knobRadius = 6;
    double trackLeft() const { return knobRadius; }
    double trackRight() const { return width() - knobRadius; }
    int positionAt(double x) const;
    void syncPosition();
    void userChangedPosition(int position);
    void progressSliderTouchEnded();

    TSSliderDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    double m_trackHeigt = 2;
    bool m_isPlayable = false;
    bool m_isUserInteractionEnabled = true;
    std::optional<QColor> m_tintColor;
    QColor m_trackFillColor = Qt::white;
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 1;
    bool m_syncing = false;
};

}  // namespace tessel
