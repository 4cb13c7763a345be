#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

namespace app {

// The seek bar: the played part over the buffered part over the rest. A press or drag moves the
// playhead; the callbacks tell when a drag starts and ends and where to seek.
class VideoProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit VideoProgressBar(QWidget* parent = nullptr);

    void setTimes(std::chrono::milliseconds position, std::chrono::milliseconds bufferedEnd,
                  std::chrono::milliseconds duration);
    std::chrono::milliseconds positionAt(int x) const;

    std::function<void()> onPressed;
    std::function<void()> onDragStart;
    std::function<void(std::chrono::milliseconds)> onSeek;
    std::function<void()> onDragEnd;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_buffered{0};
    std::chrono::milliseconds m_duration{0};
    bool m_dragging = false;
};

}  // namespace app
