#pragma once

#include "desktop/tessel/engine/core/display_enum.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/video_output.h"
#include "desktop/tessel/views/presentation_beat.h"

#include <QImage>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tessel {

// The video output that shows pictures on screen, in a widget of its own: drawn with OpenGL
// (`MetalPlayView`) or painted with the raster engine (`RasterPlayView`); this part keeps what
// both do for their callers. A timer on the screen's refresh beat stands in for the display link:
// each tick asks the render source for the frame due when the picture will reach the screen (the
// beat's deadline). A new frame is drawn at once, ahead of its deadline, and presented a lead
// before the deadline, so that only the presentation (the window's composition and swap, or the
// view's paint and flush) stands between the deadline and the screen; nothing is drawn when no new
// frame came. The picture's arrival on the screen reports its time, so the clock follows the
// screen, not the moment a frame was asked for. A view that reaches no screen (hidden, or a window
// the system does not draw) reports at the next tick instead. Arrivals do not drive the loop:
// where they do not wait for the display (a virtual X server, or a driver without a swap
// interval) a loop driven by them draws as fast as the renderer goes and shows each frame at
// whatever moment its draw ends.
class ScreenVideoOutput : public VideoOutput {
public:
    // The object name of the view: code outside the engine's module, whose types stay private to
    // it, finds the picture by it.
    static constexpr const char* kViewName = "videoOutput";

    ~ScreenVideoOutput() override;

    // Makes "MetalPlayView", the default video output type, the on-screen output of this process.
    static void registerType();
    // The output for `options`: painted for flat pictures where `paintsVideoWithoutGl()`, else GL.
    static std::unique_ptr<ScreenVideoOutput> make(std::shared_ptr<TSOptions> options);

    OutputRenderSourceDelegate* renderSource() const override { return m_source; }
    void setRenderSource(OutputRenderSourceDelegate* source) override { m_source = source; }
    void play() override;
    void pause() override;
    // Clears the picture and forgets it.
    void flush() override;
    std::shared_ptr<TSOptions> options() const override { return m_options; }
    void setOptions(std::shared_ptr<TSOptions> options) override { m_options = std::move(options); }
    std::shared_ptr<PixelBufferProtocol> pixelBuffer() const override { return m_pixelBuffer; }
    ContentMode contentMode() const override { return m_contentMode; }
    // Modes 0, 1, 2 and 4 place the picture; any other is kept but changes nothing.
    void setContentMode(ContentMode mode) override;
    void invalidate() override;
    void readNextFrame() override;

    bool isTicking() const { return m_timer.isActive(); }
    // The area of the view, in device pixels from the top left, that the picture is drawn into.
    QRect pictureRect() const { return placedRect(m_pixelBuffer.get()); }
    // What the view shows now: its size in device pixels, transparent where there is no picture.
    virtual QImage grabPicture() = 0;
    // Told of each new picture as it reaches the screen: when the presentation that took it there
    // began (the window's composition, or the view's paint) and when it ended, in host seconds.
    void setShownListener(std::function<void(double startedAt, double shownAt)> listener) {
        m_shownListener = std::move(listener);
    }

protected:
    // `view` is the widget that shows the pictures, the output's own.
    ScreenVideoOutput(QWidget* view, std::shared_ptr<TSOptions> options);

    // Makes the new picture (`pixelBuffer()`) ready ahead of its presentation.
    virtual void drawAhead() = 0;
    // The picture chosen last is what the view's next paint shows.
    virtual void showChosen() = 0;
    // Puts the picture drawn ahead on the screen: at once, or by the window's next composition;
    // `pictureShown` follows when it is there.
    virtual void present() = 0;

    // A presentation of the view begins now.
    void presentationBegins();
    // The view reached the screen: a picture not yet reported is reported now.
    void pictureShown();
    // The view is visible in a window the system draws.
    bool reachesScreen() const;
    // Where `picture` goes in the view as placed now, in device pixels.
    QRect placedRect(const PixelBufferProtocol* picture) const;
    DisplayEnum display() const;
    // A picture of another format or size is told to the options as a new video.
    void announceVideo();

private:
    void tick(bool force);
    // The beat's timer: chooses the frame for the armed deadline, unless the last picture still
    // waits for the screen, and arms the next.
    void beatTick();
    // Arms the timer for the choice of the beat's next deadline.
    void scheduleTick();
    // A picture drawn but not on the screen yet: it is left to its presentation for as long as
    // one can take.
    bool awaitsScreen(double now) const;
    void reportShown();

    QWidget* m_view;
    std::shared_ptr<TSOptions> m_options;
    OutputRenderSourceDelegate* m_source = nullptr;
    std::shared_ptr<PixelBufferProtocol> m_pixelBuffer;
    QTimer m_timer;
    // Presents the picture drawn ahead.
    QTimer m_presentTimer;
    bool m_playing = false;
    // A choice waits for the picture before to reach the screen.
    bool m_choiceWaits = false;
    PresentationBeat m_beat;
    // The time of the frame drawn but not yet on the screen, and when it was chosen and presented.
    struct Report {
        MediaTime time;
        int64_t position = 0;
        double chosenAt = 0;
        double presentedAt = 0;
    };
    std::optional<Report> m_unreported;
    double m_presentationBegan = 0;
    std::function<void(double, double)> m_shownListener;
    bool m_invalidated = false;
    ContentMode m_contentMode = ContentMode::scaleAspectFit;
    ContentMode m_placement = ContentMode::scaleAspectFit;
    float m_fps = 0;
    bool m_isDovi = false;
};

}  // namespace tessel
