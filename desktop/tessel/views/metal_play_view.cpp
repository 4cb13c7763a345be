#include "desktop/tessel/views/metal_play_view.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/engine/output/sphere_display_model.h"
#include "desktop/tessel/views/metal_render.h"
#include "desktop/tessel/views/picture_placement.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tessel {

namespace {
// Longer than any swap of a drawn window takes, even on a stalled software renderer.
constexpr double kLongestSwap = 0.25;
}  // namespace

MetalPlayView::MetalPlayView(std::shared_ptr<TSOptions> options, QWidget* parent)
    : QOpenGLWidget(parent), m_options(std::move(options)) {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setAlphaBufferSize(8);
    setFormat(format);
    // The framebuffer keeps its picture from one composition to the next: a picture is drawn once,
    // ahead of its presentation, and not again for a repaint that changes nothing.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    m_presentTimer.setTimerType(Qt::PreciseTimer);
    m_presentTimer.setSingleShot(true);
    QObject::connect(&m_presentTimer, &QTimer::timeout, this, [this] {
        if (m_unreported) m_unreported->presentedAt = currentMediaTime();
        update();
    });
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { beatTick(); });
    // The swap that puts a new picture on the screen reports it: the clock follows the screen.
    QObject::connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        // A composition of the window for another widget before the presentation shows the
        // picture already: it counts from then.
        if (!m_unreported) return;
        const double now = currentMediaTime();
        if (m_unreported->presentedAt > 0) m_beat.swapped(m_unreported->presentedAt, now);
        m_presentTimer.stop();
        reportShown();
        // A choice held back for this swap is made now, for the deadline it was armed for.
        if (m_playing && std::exchange(m_choiceWaits, false)) beatTick();
    });
}

void MetalPlayView::beatTick() {
    const double now = currentMediaTime();
    // The picture chosen last is still on its way to the screen: the framebuffer holds it until
    // it is composed, so the next one waits for its swap (or for as long as a swap can take).
    if (awaitsSwap(now)) {
        m_choiceWaits = true;
        m_timer.start(
            std::max(1, static_cast<int>(std::lround((m_unreported->chosenAt + kLongestSwap - now) * 1000))));
        return;
    }
    m_choiceWaits = false;
    tick(false);
    if (m_playing) scheduleTick();
}

void MetalPlayView::scheduleTick() {
    const double now = currentMediaTime();
    const double chooseAt = m_beat.nextDeadline(now) - m_beat.lead() - m_beat.drawingTime();
    m_timer.start(std::max(0, static_cast<int>(std::lround((chooseAt - now) * 1000))));
}

bool MetalPlayView::awaitsSwap(double now) const {
    // A window the system does not draw (minimised, covered) swaps nothing.
    const QWindow* drawn = window() ? window()->windowHandle() : nullptr;
    return m_unreported && isVisible() && drawn && drawn->isExposed() &&
           now - m_unreported->chosenAt < kLongestSwap;
}

void MetalPlayView::reportShown() {
    if (!m_unreported) return;
    const Report report = *m_unreported;
    m_unreported.reset();
    if (m_source) m_source->setVideo(report.time, report.position);
}

MetalPlayView::~MetalPlayView() {
    m_timer.stop();
    releaseRender();
    // The base class ends the context after this object is gone: it must not call back into it.
    if (QOpenGLContext* current = context()) QObject::disconnect(current, nullptr, this, nullptr);
}

void MetalPlayView::releaseRender() {
    // The renderer's GL objects go with their context, while it can still be made current.
    if (!m_render) return;
    makeCurrent();
    m_render.reset();
    doneCurrent();
}

void MetalPlayView::registerType() {
    VideoOutput::registerType("MetalPlayView",
                              [](std::shared_ptr<TSOptions> options) -> std::unique_ptr<VideoOutput> {
                                  return std::make_unique<MetalPlayView>(std::move(options));
                              });
}

void MetalPlayView::play() {
    if (m_invalidated || m_playing) return;
    m_playing = true;
    const double refreshRate = screen() && screen()->refreshRate() > 0 ? screen()->refreshRate() : 60;
    m_beat.start(currentMediaTime(), 1 / refreshRate);
    tick(false);
    update();
    scheduleTick();
}

void MetalPlayView::pause() {
    m_playing = false;
    m_choiceWaits = false;
    m_timer.stop();
    // A picture drawn ahead is shown now rather than at its deadline.
    if (m_presentTimer.isActive()) {
        m_presentTimer.stop();
        update();
    }
    reportShown();
}

void MetalPlayView::invalidate() {
    m_invalidated = true;
    pause();
}

void MetalPlayView::flush() {
    m_pixelBuffer.reset();
    update();
}

void MetalPlayView::readNextFrame() { tick(true); }

void MetalPlayView::setContentMode(ContentMode mode) {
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
    update();
}

void MetalPlayView::tick(bool force) {
    const double now = currentMediaTime();
    // A picture that no swap showed (a hidden view swaps nothing) is reported now, so that the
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
        if (m_options) m_options->updateVideo(m_fps, m_isDovi, nullptr);
    }
    m_unreported = Report{frame->timebase().mediaTime(frame->timestamp), frame->position, now};
    // Paused, a single picture is asked for: nothing waits for a beat, its time counts at once.
    if (force) {
        update();
        reportShown();
        return;
    }
    drawAhead();
    const double presentAt = deadline - m_beat.lead();
    m_presentTimer.start(std::max(0, static_cast<int>(std::lround((presentAt - currentMediaTime()) * 1000))));
}

void MetalPlayView::drawAhead() {
    // Before the first paint there is no context yet, and a hidden view paints nothing: the next
    // paint draws it.
    if (!m_render || !context() || !isVisible()) return;
    makeCurrent();
    drawPicture();
    // Handed to the renderer now; it draws while this thread waits for the presentation.
    context()->functions()->glFlush();
    doneCurrent();
}

QSizeF MetalPlayView::screenSize() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QSizeF(primary->geometry().size()) : QSizeF(0, 0);
}

QRect MetalPlayView::pictureRect() const {
    return placedPictureRect(m_pixelBuffer.get(), m_options.get(), m_placement, size() * devicePixelRatio());
}

void MetalPlayView::initializeGL() {
    // A move to another window ends the widget's context and makes a new one: the old renderer
    // goes with the old context, not later in the new one.
    QObject::connect(
        context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseRender(); },
        Qt::DirectConnection);
    m_render = std::make_unique<MetalRender>();
    m_drawn.reset();
    // New textures stand for a new picture format: the options hear of it as of a new video.
    m_render->setTexturesChanged([this] {
        if (m_options) m_options->updateVideo(m_fps, m_isDovi, nullptr);
    });
}

void MetalPlayView::resizeGL(int, int) { m_drawn.reset(); }

void MetalPlayView::paintGL() { drawPicture(); }

void MetalPlayView::drawPicture() {
    const QSize drawable = size() * devicePixelRatio();
    const DisplayEnum display = m_options ? m_options->display.load() : DisplayEnum::plane;
    const QRect target = display == DisplayEnum::plane ? pictureRect() : QRect(QPoint(), drawable);
    // The sphere modes turn between pictures: they are drawn every time.
    Drawn now{m_pixelBuffer, target, drawable};
    if (display == DisplayEnum::plane && m_drawn == now) return;
    // A flat picture covers its rectangle: the bands beside it stay cleared from the draw before.
    const bool bandsCleared = display == DisplayEnum::plane && m_drawn && m_drawn->picture &&
                              m_drawn->target == target && m_drawn->drawable == drawable;
    if (!bandsCleared || !m_pixelBuffer) m_render->clear(drawable);
    // A picture that could not be drawn counts as none, so that the next draw clears again.
    if (m_pixelBuffer && !m_render->draw(*m_pixelBuffer, display, target, drawable, screenSize()))
        now.picture.reset();
    m_drawn = std::move(now);
}

void MetalPlayView::mousePressEvent(QMouseEvent* event) { m_lastDrag = event->position(); }

void MetalPlayView::mouseMoveEvent(QMouseEvent* event) {
    const DisplayEnum display = m_options ? m_options->display.load() : DisplayEnum::plane;
    const QPointF position = event->position();
    if (display != DisplayEnum::plane && (event->buttons() & Qt::LeftButton)) {
        // The sphere turns by drags in coordinates whose y grows upwards.
        MetalRender::sphereModel(display, screenSize())
            .touchesMoved(QPointF(position.x(), -position.y()), QPointF(m_lastDrag.x(), -m_lastDrag.y()));
        update();
    }
    m_lastDrag = position;
}

}  // namespace tessel
