#pragma once

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/video_output.h"

#include <QOpenGLWidget>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

namespace tessel {

class MetalRender;

// The video output that draws pictures on screen. It keeps its registered name, which is the
// default video output type, but draws with OpenGL (3.3 core) rather than Metal. The window's
// frames stand in for the display link: each buffer swap reports the time of the picture it put on
// the screen and asks the render source for the frame due next. A view that is not swapped (hidden,
// or a window the system does not draw) ticks on the screen's refresh beat instead, kept against
// the host clock (t0 + n periods), not as a whole-millisecond interval, which would slip a refresh
// every second or two.
class MetalPlayView final : public QOpenGLWidget, public VideoOutput {
public:
    explicit MetalPlayView(std::shared_ptr<TSOptions> options, QWidget* parent = nullptr);
    ~MetalPlayView() override;

    // Makes "MetalPlayView" a video output type.
    static void registerType();

    OutputRenderSourceDelegate* renderSource() const override { return m_source; }
    void setRenderSource(OutputRenderSourceDelegate* source) override { m_source = source; }
    void play() override;
    void pause() override;
    // Clears the picture and forgets it.
    void flush() override;
    std::shared_ptr<TSOptions> options() const override { return m_options; }
    void setOptions(std::shared_ptr<TSOptions> options) override { m_options = std::move(options); }
    std::shared_ptr<PixelBufferProtocol> pixelBuffer() const override { return m_pixelBuffer; }
    QWidget* view() override { return this; }
    ContentMode contentMode() const override { return m_contentMode; }
    // Modes 0, 1, 2 and 4 place the picture; any other is kept but changes nothing.
    void setContentMode(ContentMode mode) override;
    void invalidate() override;
    void readNextFrame() override;

    bool isTicking() const { return m_timer.isActive(); }
    // The area of the widget, in device pixels from the top left, that the picture is drawn into.
    QRect pictureRect() const;

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void tick(bool force);
    // Arms the timer for the next refresh of the beat, for when no swap comes before it.
    void scheduleTick();
    void reportShown();
    void releaseRender();
    QSizeF screenSize() const;

    std::shared_ptr<TSOptions> m_options;
    OutputRenderSourceDelegate* m_source = nullptr;
    std::shared_ptr<PixelBufferProtocol> m_pixelBuffer;
    std::unique_ptr<MetalRender> m_render;
    QTimer m_timer;
    bool m_playing = false;
    // The beat: its start in host seconds, its period and the refreshes counted since.
    double m_beatOrigin = 0;
    double m_beatPeriod = 1.0 / 60;
    int64_t m_beat = 0;
    // The time of the frame drawn but not yet swapped to the screen.
    struct Report {
        MediaTime time;
        int64_t position = 0;
    };
    std::optional<Report> m_unreported;
    bool m_invalidated = false;
    ContentMode m_contentMode = ContentMode::scaleAspectFit;
    ContentMode m_placement = ContentMode::scaleAspectFit;
    float m_fps = 0;
    bool m_isDovi = false;
    QPointF m_lastDrag;
};

}  // namespace tessel
