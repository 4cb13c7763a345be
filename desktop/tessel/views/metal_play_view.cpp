#include "desktop/tessel/views/metal_play_view.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/output/sphere_display_model.h"
#include "desktop/tessel/views/metal_render.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QSurfaceFormat>
#include <utility>

namespace tessel {

MetalPlayView::MetalPlayView(std::shared_ptr<TSOptions> options, QWidget* parent)
    : QOpenGLWidget(parent), ScreenVideoOutput(this, std::move(options)) {
    setObjectName(QLatin1String(kViewName));
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setAlphaBufferSize(8);
    setFormat(format);
    // The framebuffer keeps its picture from one composition to the next: a picture is drawn once,
    // ahead of its presentation, and not again for a repaint that changes nothing.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    QObject::connect(this, &QOpenGLWidget::aboutToCompose, this, [this] { presentationBegins(); });
    // The swap that puts a new picture on the screen reports it: the clock follows the screen.
    QObject::connect(this, &QOpenGLWidget::frameSwapped, this, [this] { pictureShown(); });
}

MetalPlayView::~MetalPlayView() {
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

void MetalPlayView::initializeGL() {
    // A move to another window ends the widget's context and makes a new one: the old renderer
    // goes with the old context, not later in the new one.
    QObject::connect(
        context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseRender(); },
        Qt::DirectConnection);
    m_render = std::make_unique<MetalRender>();
    m_drawn.reset();
    // New textures stand for a new picture format: the options hear of it as of a new video.
    m_render->setTexturesChanged([this] { announceVideo(); });
}

void MetalPlayView::resizeGL(int, int) { m_drawn.reset(); }

void MetalPlayView::paintGL() { drawPicture(); }

void MetalPlayView::drawPicture() {
    const QSize drawable = size() * devicePixelRatio();
    const DisplayEnum shown = display();
    const std::shared_ptr<PixelBufferProtocol> picture = pixelBuffer();
    const QRect target = shown == DisplayEnum::plane ? pictureRect() : QRect(QPoint(), drawable);
    // The sphere modes turn between pictures: they are drawn every time.
    Drawn now{picture, target, drawable};
    if (shown == DisplayEnum::plane && m_drawn == now) return;
    // A flat picture covers its rectangle: the bands beside it stay cleared from the draw before.
    const bool bandsCleared = shown == DisplayEnum::plane && m_drawn && m_drawn->picture &&
                              m_drawn->target == target && m_drawn->drawable == drawable;
    if (!bandsCleared || !picture) m_render->clear(drawable);
    // A picture that could not be drawn counts as none, so that the next draw clears again.
    if (picture && !m_render->draw(*picture, shown, target, drawable, screenSize())) now.picture.reset();
    m_drawn = std::move(now);
}

void MetalPlayView::mousePressEvent(QMouseEvent* event) { m_lastDrag = event->position(); }

void MetalPlayView::mouseMoveEvent(QMouseEvent* event) {
    const DisplayEnum shown = display();
    const QPointF position = event->position();
    if (shown != DisplayEnum::plane && (event->buttons() & Qt::LeftButton)) {
        // The sphere turns by drags in coordinates whose y grows upwards.
        MetalRender::sphereModel(shown, screenSize())
            .touchesMoved(QPointF(position.x(), -position.y()), QPointF(m_lastDrag.x(), -m_lastDrag.y()));
        update();
    }
    m_lastDrag = position;
}

}  // namespace tessel
