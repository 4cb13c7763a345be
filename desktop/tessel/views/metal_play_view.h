#pragma once

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/video_output.h"
#include "desktop/tessel/views/presentation_beat.h"

#include <QOpenGLWidget>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

namespace tessel {

class MetalRender;

// The video output that draws pictures on screen. It keeps its registered name, which is the
// default video output type, but draws with OpenGL (3.3 core) rather than Metal. A timer on the
// screen's refresh beat stands in for the display link: each tick asks the render source for the
// frame due when the picture will reach the screen (the beat's deadline). A new frame is uploaded
// and drawn into the widget's framebuffer at once, ahead of its deadline, and presented (the window
// composed and swapped) a lead before the deadline, so that only the composition stands between
// the deadline and the screen; nothing is drawn when no new frame came. The buffer swap that puts
// it on the screen reports its time, so the clock follows the screen, not the moment a frame was
// asked for. A view that is not swapped (hidden, or a window the system does not draw) reports at
// the next tick instead. The swaps do not drive the loop: where they do not wait for the display
// (a virtual X server, or a driver without a swap interval) a loop driven by them draws as fast
// as the renderer goes and shows each frame at whatever moment its draw ends.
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
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void tick(bool force);
    // The beat's timer: chooses the frame for the armed deadline, unless the last picture still
    // waits for its swap, and arms the next.
    void beatTick();
    // Arms the timer for the choice of the beat's next deadline.
    void scheduleTick();
    // A picture drawn but not swapped yet: it is left to its swap for as long as one can come.
    bool awaitsSwap(double now) const;
    void reportShown();
    // Draws the picture into the bound framebuffer unless it holds it already, as placed now.
    void drawPicture();
    // Draws a new picture now, outside a paint, for the presentation that follows.
    void drawAhead();
    void releaseRender();
    QSizeF screenSize() const;

    std::shared_ptr<TSOptions> m_options;
    OutputRenderSourceDelegate* m_source = nullptr;
    std::shared_ptr<PixelBufferProtocol> m_pixelBuffer;
    std::unique_ptr<MetalRender> m_render;
    QTimer m_timer;
    // Presents the picture drawn ahead.
    QTimer m_presentTimer;
    bool m_playing = false;
    // A choice waits for the swap of the picture before.
    bool m_choiceWaits = false;
    PresentationBeat m_beat;
    // The time of the frame drawn but not yet swapped to the screen, and when it was chosen.
    struct Report {
        MediaTime time;
        int64_t position = 0;
        double chosenAt = 0;
        double presentedAt = 0;
    };
    std::optional<Report> m_unreported;
    // What the framebuffer holds (kept with the framebuffer: a resize or a new context loses it).
    struct Drawn {
        std::shared_ptr<PixelBufferProtocol> picture;
        QRect target;
        QSize drawable;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    std::optional<Drawn> m_drawn;
    bool m_invalidated = false;
    ContentMode m_contentMode = ContentMode::scaleAspectFit;
    ContentMode m_placement = ContentMode::scaleAspectFit;
    float m_fps = 0;
    bool m_isDovi = false;
    QPointF m_lastDrag;
};

}  // namespace tessel
