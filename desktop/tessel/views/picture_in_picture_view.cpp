/*
 * Polls a video output on a timer and repaints when its current picture is a different object from
 * the one held. refresh() takes the picture into m_shown and schedules a paint; paintGL() draws
 * from m_shown, so a repaint for another reason, such as a resize, draws the same picture again.
 * The timer runs from the show event to the hide event.
 */
#include "desktop/tessel/views/picture_in_picture_view.h"

#include "desktop/tessel/engine/core/picture_in_picture.h"
#include "desktop/tessel/engine/core/video_output.h"
#include "desktop/tessel/views/metal_render.h"
#include "desktop/tessel/views/picture_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSurfaceFormat>
#include <cmath>

namespace tessel {

PictureInPictureView::PictureInPictureView(QWidget* parent) : QOpenGLWidget(parent) {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    setFormat(format);
    const double refreshRate = screen() && screen()->refreshRate() > 0 ? screen()->refreshRate() : 60;
    // Whole milliseconds: 60 Hz gives 1000 / 60 = 16.67, rounded to 17. A missing screen or a rate
    // of zero counts as 60 Hz.
    m_timer.setInterval(static_cast<int>(std::lround(1000 / refreshRate)));
    connect(&m_timer, &QTimer::timeout, this, [this] { refresh(); });
}

PictureInPictureView::~PictureInPictureView() {
    // The renderer exists only once initializeGL() has run, and it is released with the context it
    // was made in current.
    if (m_render) {
        makeCurrent();
        m_render.reset();
        doneCurrent();
    }
}

void PictureInPictureView::setContentSource(std::shared_ptr<PictureInPictureContentSource> source) {
    m_source = std::move(source);
    refresh();
}

void PictureInPictureView::showEvent(QShowEvent* event) {
    QOpenGLWidget::showEvent(event);
    m_timer.start();
    refresh();
}

void PictureInPictureView::hideEvent(QHideEvent* event) {
    m_timer.stop();
    QOpenGLWidget::hideEvent(event);
}

void PictureInPictureView::refresh() {
    VideoOutput* output = m_source ? m_source->displayLayer() : nullptr;
    std::shared_ptr<PixelBufferProtocol> picture = output ? output->pixelBuffer() : nullptr;
    // Compares pointers, not pixels. Losing the source or its output makes `picture` null, which
    // differs from a held picture and so leads to an empty paint.
    if (picture == m_shown) return;
    m_shown = std::move(picture);
    update();
}

void PictureInPictureView::initializeGL() { m_render = std::make_unique<MetalRender>(); }

void PictureInPictureView::paintGL() {
    // In device pixels: a widget of 320 x 180 at ratio 2 draws into 640 x 360.
    const QSize drawable = size() * devicePixelRatio();
    m_render->clear(drawable);
    if (!m_shown) return;
    VideoOutput* output = m_source ? m_source->displayLayer() : nullptr;
    TSOptions* options = output ? output->options().get() : nullptr;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSizeF screenSize = primary ? QSizeF(primary->geometry().size()) : QSizeF();
    m_render->draw(*m_shown, DisplayEnum::plane,
                   placedPictureRect(m_shown.get(), options, ContentMode::scaleAspectFit, drawable), drawable,
                   screenSize);
}

}  // namespace tessel
