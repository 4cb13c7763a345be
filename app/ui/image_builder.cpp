#include "app/ui/image_builder.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/network_image_cache.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

namespace {

QRectF fitted(const QSizeF& source, const QRectF& box, BoxFit fit) {
    if (fit == BoxFit::fill || source.isEmpty()) return box;
    const QSizeF scaled = source.scaled(
        box.size(), fit == BoxFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
}

}  // namespace

ImageBuilder::ImageBuilder(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    QSizePolicy policy(m_params.width ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                       m_params.height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    policy.setHeightForWidth(keepsAspectRatio() && !m_params.height);
    setSizePolicy(policy);
    if (m_params.width) setFixedWidth(qRound(*m_params.width));
    if (m_params.height) setFixedHeight(qRound(*m_params.height));
    for (QWidget* overlay : {m_params.placeholder, m_params.loadingView}) {
        if (overlay) {
            overlay->setParent(this);
            overlay->hide();
        }
    }
    load();
}

bool ImageBuilder::keepsAspectRatio() const {
    return m_params.aspectRatio && *m_params.aspectRatio > 0 && (!m_params.height || !m_params.width);
}

bool ImageBuilder::hasHeightForWidth() const { return keepsAspectRatio() && !m_params.height; }

int ImageBuilder::heightForWidth(int width) const {
    if (!hasHeightForWidth()) return QWidget::heightForWidth(width);
    return qRound(width / *m_params.aspectRatio);
}

QSize ImageBuilder::sizeHint() const {
    double w = m_params.width.value_or(0);
    double h = m_params.height.value_or(0);
    if (keepsAspectRatio()) {
        if (m_params.height && !m_params.width) w = h * *m_params.aspectRatio;
        if (m_params.width && !m_params.height) h = w / *m_params.aspectRatio;
        if (!m_params.width && !m_params.height) {
            w = 160;
            h = w / *m_params.aspectRatio;
        }
    }
    return {qRound(w > 0 ? w : 100), qRound(h > 0 ? h : 100)};
}

QSize ImageBuilder::displaySize() const {
    // The memory cache keeps the picture at the given size, each side only when given.
    return QSize(m_params.width ? int(*m_params.width) : 0, m_params.height ? int(*m_params.height) : 0);
}

void ImageBuilder::setPhoto(const std::optional<QString>& photo) {
    m_params.photo = photo;
    load();
}

void ImageBuilder::showNewPhoto(const std::optional<QString>& photo) {
    if (photo == m_params.photo && !m_loading) return;
    m_params.photo = photo;
    m_picture = QPixmap();
    update();
    load();
}

void ImageBuilder::showOverlay(QWidget* overlay, bool on) {
    if (!overlay) return;
    overlay->setGeometry(rect());
    overlay->setVisible(on);
}

void ImageBuilder::load() {
    const int generation = ++m_generation;
    const auto& settings = KitSettings::current();
    const bool blocked = settings.inReviewMode && !settings.showThumbnailsInReviewMode;
    if (blocked || UIHelper::isStringNOE(m_params.photo)) {
        m_loading = false;
        m_picture = QPixmap();
        showOverlay(m_params.loadingView, false);
        showOverlay(m_params.placeholder, true);
        update();
        Q_EMIT pictureChanged();
        return;
    }
    m_loading = true;
    if (m_picture.isNull()) {
        showOverlay(m_params.loadingView ? m_params.loadingView : nullptr, true);
        showOverlay(m_params.placeholder, !m_params.loadingView);
    }
    NetworkImageCache::instance().load(QUrl(*m_params.photo), displaySize(), this,
                                       [this, generation](const QPixmap& pixmap) {
                                           if (generation != m_generation)
                                               return;  // a newer address is on its way
                                           m_loading = false;
                                           m_picture = pixmap;
                                           const bool failed = pixmap.isNull();
                                           showOverlay(m_params.loadingView, failed);
                                           showOverlay(m_params.placeholder, failed && !m_params.loadingView);
                                           update();
                                           Q_EMIT pictureChanged();
                                       });
}

void ImageBuilder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* overlay : {m_params.placeholder, m_params.loadingView}) {
        if (overlay) overlay->setGeometry(rect());
    }
}

void ImageBuilder::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    const QPixmap* source = nullptr;
    BoxFit fit = m_params.fit;
    if (!m_picture.isNull()) {
        source = &m_picture;
    } else {
        const bool overlayShown = (m_params.placeholder && m_params.placeholder->isVisible()) ||
                                  (m_params.loadingView && m_params.loadingView->isVisible());
        if (overlayShown) return;
        m_logo = AssetHelper::pixmap(AssetHelper::appLogo(), QSize(256, 256));
        source = &m_logo;
        fit = m_params.placeholderFit;
    }
    // The picture is scaled and clipped once for the widget's size, not at every paint: a list
    // scrolling past its rows paints them at every frame.
    const qreal ratio = devicePixelRatioF();
    if (m_drawn.isNull() || m_drawnFrom != source->cacheKey() || m_drawn.size() != size() * ratio ||
        m_drawn.devicePixelRatio() != ratio) {
        QImage drawn(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box = rect();
        if (m_params.radius > 0) {
            QPainterPath clip;
            clip.addRoundedRect(box, m_params.radius, m_params.radius);
            painter.setClipPath(clip);
        }
        painter.drawPixmap(fitted(source->size(), box, fit), *source, source->rect());
        painter.end();
        m_drawn = QPixmap::fromImage(std::move(drawn));
        m_drawnFrom = source->cacheKey();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawn);
}

}  // namespace app
