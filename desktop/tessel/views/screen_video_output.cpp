#include "desktop/tessel/views/screen_video_output.h"

#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/views/metal_play_view.h"
#include "desktop/tessel/views/picture_placement.h"
#include "desktop/tessel/views/raster_play_view.h"
#include "desktop/tessel/views/software_rasteriser.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tessel {

namespace {
// Longer than any presentation of a drawn window takes, even on a stalled software renderer.
constexpr double kLongestPresentation = 0.25;
}  // namespace

ScreenVideoOutput::ScreenVideoOutput(QWidget* view, std::shared_ptr<TSOptions> options)
    : m_view(view), m_options(std::move(options)) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    m_presentTimer.setTimerType(Qt::PreciseTimer);
    m_presentTimer.setSingleShot(true);
    QObject::connect(&m_presentTimer, &QTimer::timeout, [this] {
        if (m_unreported) m_unreported->presentedAt = currentMediaTime();
        present();
    });
    QObject::connect(&m_timer, &QTimer::timeout, [this] { beatTick(); });
}

ScreenVideoOutput::~ScreenVideoOutput() {
    m_timer.stop();
    m_presentTimer.stop();
}

void ScreenVideoOutput::registerType() {
    VideoOutput::registerType("MetalPlayView",
                              [](std::shared_ptr<TSOptions> options) -> std::unique_ptr<VideoOutput> {
                                  return make(std::move(options));
                              });
}

std::unique_ptr<ScreenVideoOutput> ScreenVideoOutput::make(std::shared_ptr<TSOptions> options) {
    // The sphere modes turn a model in three dimensions: only GL draws them.
    const bool flat = !options || options->display == DisplayEnum::plane;
    if (flat && paintsVideoWithoutGl()) return std::make_unique<RasterPlayView>(std::move(options));
    return std::make_unique<MetalPlayView>(std::move(options));
}

void ScreenVideoOutput::presentationBegins() { m_presentationBegan = currentMediaTime(); }

void ScreenVideoOutput::pictureShown() {
    // A presentation of the window for another widget before the view's own shows the picture
    // already: it counts from then.
    if (!m_unreported) return;
    const double now = currentMediaTime();
    if (m_unreported->presentedAt > 0) m_beat.swapped(m_unreported->presentedAt, now);
    m_presentTimer.stop();
    reportShown();
    if (m_shownListener) m_shownListener(m_presentationBegan > 0 ? m_presentationBegan : now, now);
    // A choice held back for this picture is made now, for the deadline it was armed for.
    if (m_playing && std::exchange(m_choiceWaits, false)) beatTick();
}

void ScreenVideoOutput::beatTick() {
    const double now = currentMediaTime();
    // The picture chosen last is still on its way to the screen: the view holds it until it is
    // presented, so the next one waits for it (or for as long as a presentation can take).
    if (awaitsScreen(now)) {
        m_choiceWaits = true;
        m_timer.start(std::max(
            1, static_cast<int>(std::lround((m_unreported->chosenAt + kLongestPresentation - now) * 1000))));
        return;
    }
    m_choiceWaits = false;
    tick(false);
    if (m_playing) scheduleTick();
}

void ScreenVideoOutput::scheduleTick() {
    const double now = currentMediaTime();
    const double chooseAt = m_beat.nextDeadline(now) - m_beat.lead() - m_beat.drawingTime();
    m_timer.start(std::max(0, static_cast<int>(std::lround((chooseAt - now) * 1000))));
}

bool ScreenVideoOutput::reachesScreen() const {
    // A window the system does not draw (minimised, covered) shows nothing.
    const QWindow* drawn = m_view->window() ? m_view->window()->windowHandle() : nullptr;
    return m_view->isVisible() && drawn && drawn->isExposed();
}

bool ScreenVideoOutput::awaitsScreen(double now) const {
    return m_unreported && reachesScreen() && now - m_unreported->chosenAt < kLongestPresentation;
}

void ScreenVideoOutput::reportShown() {
    if (!m_unreported) return;
    const Report report = *m_unreported;
    m_unreported.reset();
    if (m_source) m_source->setVideo(report.time, report.position);
}

void ScreenVideoOutput::play() {
    if (m_invalidated || m_playing) return;
    m_playing = true;
    const QScreen* screen = m_view->screen();
    const double refreshRate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60;
    m_beat.start(currentMediaTime(), 1 / refreshRate);
    tick(false);
    m_view->update();
    scheduleTick();
}

void ScreenVideoOutput::pause() {
    m_playing = false;
    m_choiceWaits = false;
    m_timer.stop();
    // A picture drawn ahead is shown now rather than at its deadline.
    if (m_presentTimer.isActive()) {
        m_presentTimer.stop();
        showChosen();
    }
    reportShown();
}

void ScreenVideoOutput::invalidate() {
    m_invalidated = true;
    pause();
}

void ScreenVideoOutput::flush() {
    m_pixelBuffer.reset();
    showChosen();
}

void ScreenVideoOutput::readNextFrame() { tick(true); }

void ScreenVideoOutput::setContentMode(ContentMode mode) {
    m_contentMode = mode;
    switch (mode) {
        case ContentMode::scaleToFill:
        case ContentMode::scaleAspectFit:
        case ContentMode::scaleAspectFill:
        case ContentMode::center:
            m_placement = mode;
            break;
        default:
            return;
    }
    m_view->update();
}

QRect ScreenVideoOutput::placedRect(const PixelBufferProtocol* picture) const {
    return placedPictureRect(picture, m_options.get(), m_placement,
                             m_view->size() * m_view->devicePixelRatio());
}

DisplayEnum ScreenVideoOutput::display() const {
    return m_options ? m_options->display.load() : DisplayEnum::plane;
}

void ScreenVideoOutput::announceVideo() {
    if (m_options) m_options->updateVideo(m_fps, m_isDovi, nullptr);
}

void ScreenVideoOutput::tick(bool force) {
    const double now = currentMediaTime();
    // A picture that reached no screen (a hidden view shows nothing) is reported now, so that the
    // clock still moves.
    reportShown();
    if (!m_source) return;
    // Chosen for the refresh at which it will be seen, in the frames' cadence.
    const double deadline = force ? now : m_beat.deadlineAt(now);
    const std::optional<double> askAt = force ? std::optional<double>(now) : m_beat.askingTime(deadline);
    if (!askAt) return;
    const std::shared_ptr<VideoVTBFrame> frame =
        force ? m_source->getVideoOutputRender(true)
              : m_source->getVideoOutputRenderShownAt(*askAt, m_beat.period());
    // No frame due: the picture stays and the clock runs on from the last report.
    if (!frame) return;
    if (!force) m_beat.chose(deadline, frame->fps());
    m_pixelBuffer = frame->corePixelBuffer;
    if (frame->fps() != m_fps || frame->isDovi() != m_isDovi) {
        m_fps = frame->fps();
        m_isDovi = frame->isDovi();
        announceVideo();
    }
    m_unreported = Report{frame->timebase().mediaTime(frame->timestamp), frame->position, now};
    // Paused, a single picture is asked for (the first of a video, or the one a seek went to):
    // nothing waits for a beat, it goes to the screen now and its time counts at once.
    if (force) {
        drawAhead();
        present();
        reportShown();
        return;
    }
    drawAhead();
    const double presentAt = deadline - m_beat.lead();
    m_presentTimer.start(std::max(0, static_cast<int>(std::lround((presentAt - currentMediaTime()) * 1000))));
}

}  // namespace tessel
