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
    item_ = scene()->addPixmap(AssetHelper::pixmap(AssetHelper::appLogo(), QSize(160, 160)));
    NetworkImageCache::instance().load(url, {}, this, [this](const QPixmap& pixmap) {
        if (pixmap.isNull()) return;
        item_->setPixmap(pixmap);
        scene()->setSceneRect(item_->boundingRect());
        fit();
    });
}

void ZoomableImage::fit() {
    resetTransform();
    fitInView(item_, Qt::KeepAspectRatio);
    scale(zoom_, zoom_);
}

void ZoomableImage::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void ZoomableImage::wheelEvent(QWheelEvent* event) {
    zoom_ = std::clamp(zoom_ * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15), 1.0, 8.0);
    fit();
}

}  // namespace app
