#include "app/ui/zoomable_image.h"

#include "app/helpers/asset_helper.h"
#include "app/ui/network_image_cache.h"

#include <QGraphicsPixmapItem>
#include <QWheelEvent>

namespace app {

ZoomableImage::ZoomableImage(const QUrl& url, QWidget* parent) : QGraphicsView(parent) {
    setScene(new QGraphicsScene(this));
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_item = scene()->addPixmap(AssetHelper::pixmap(AssetHelper::appLogo(), QSize(160, 160)));
    NetworkImageCache::instance().load(url, {}, this, [this](const QPixmap& pixmap) {
        if (pixmap.isNull()) return;
        m_item->setPixmap(pixmap);
        scene()->setSceneRect(m_item->boundingRect());
        fit();
    });
}

void ZoomableImage::fit() {
    resetTransform();
    fitInView(m_item, Qt::KeepAspectRatio);
    scale(m_zoom, m_zoom);
}

void ZoomableImage::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void ZoomableImage::wheelEvent(QWheelEvent* event) {
    m_zoom = std::clamp(m_zoom * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15), 1.0, 8.0);
    fit();
}

}  // namespace app
