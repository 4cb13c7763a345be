/*
 * Shows one picture in a graphics view whose transform is the contained scale times a zoom factor,
 * m_zoom. Loading a picture and resizing the view both go through fit(), which rebuilds that
 * product; the wheel changes the factor in place.
 */
#include "app/ui/zoomable_image.h"

#include "app/helpers/asset_helper.h"
#include "app/ui/network_image_cache.h"

#include <QGraphicsPixmapItem>
#include <QWheelEvent>
#include <algorithm>

namespace app {

ZoomableImage::ZoomableImage(const QUrl& url, double largestTimesCover, QWidget* parent)
    : QGraphicsView(parent), m_largestTimesCover(largestTimesCover) {
    setScene(new QGraphicsScene(this));
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_item = scene()->addPixmap(AssetHelper::pixmap(AssetHelper::appLogo(), QSize(160, 160)));
    NetworkImageCache::instance().load(url, {}, this, [this](const QPixmap& pixmap) {
        // Cleared before the signal goes out, so a slot asking isLoading() gets false, after a
        // failure too.
        m_loading = false;
        if (!pixmap.isNull()) {
            m_item->setPixmap(pixmap);
            // A scene's automatic rectangle grows but never shrinks, so it is set to the new
            // picture's bounds explicitly.
            scene()->setSceneRect(m_item->boundingRect());
            m_zoom = 1.0;
            fit();
        }
        Q_EMIT finished(!pixmap.isNull());
    });
}

double ZoomableImage::containScale() const {
    const QSizeF picture = m_item->boundingRect().size();
    if (picture.isEmpty()) return 1.0;
    return std::min(viewport()->width() / picture.width(), viewport()->height() / picture.height());
}

double ZoomableImage::coverScale() const {
    const QSizeF picture = m_item->boundingRect().size();
    if (picture.isEmpty()) return 1.0;
    return std::max(viewport()->width() / picture.width(), viewport()->height() / picture.height());
}

double ZoomableImage::largestZoom() const {
    if (m_largestTimesCover <= 0) return 8.0;
    const double contain = containScale();
    // For a 400x200 picture in a 200x200 view, contain is 0.5 and cover 1.0, so a limit of 2 times
    // cover gives 2 * 1.0 / 0.5 = 4. The floor of 1.0 keeps the clamps' bounds in order.
    return contain > 0 ? std::max(1.0, m_largestTimesCover * coverScale() / contain) : 1.0;
}

void ZoomableImage::fit() {
    resetTransform();
    fitInView(m_item, Qt::KeepAspectRatio);
    // The limit depends on the view's shape, so a resize can lower it and the kept zoom is clamped
    // again before it is applied.
    m_zoom = std::clamp(m_zoom, 1.0, largestZoom());
    scale(m_zoom, m_zoom);
}

void ZoomableImage::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void ZoomableImage::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y();
    if (steps == 0) return;
    const double zoom = std::clamp(m_zoom * (steps > 0 ? 1.15 : 1 / 1.15), 1.0, largestZoom());
    if (zoom == m_zoom) return;
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // scale() multiplies the current transform, so it gets the ratio of new to old zoom: going
    // from 7.5 to a limit of 8 applies about 1.067. The pointer anchor holds for this step alone.
    scale(zoom / m_zoom, zoom / m_zoom);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    m_zoom = zoom;
}

}  // namespace app
