#include "app/ui/tiles/home_card_icon.h"

#include <QPainter>

#include "app/base/blank_text.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/network_image_cache.h"
#include "app/ui/tiles/tile_paint.h"
#include "platform/ui/responsive.h"

namespace app {

HomeCardIcon::HomeCardIcon(const TileModel& tile, Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString address = tile.iconPath ? QString::fromStdString(*tile.iconPath) : QString();
    if (tile.remote.value_or(false) && !isBlank(address)) {
        m_source = Source::network;
        m_path = address.trimmed();
        m_loading = true;
        // Loaded as stored and scaled when painted, so a new window size costs no reload.
        NetworkImageCache::instance().load(QUrl(m_path), QSize(), this, [this](const QPixmap& picture) {
            m_loading = false;
            if (picture.isNull()) {
                showFallback();
            } else {
                m_picture = picture;
                update();
            }
            Q_EMIT pictureChanged();
        });
        return;
    }
    if (m_params.assetPath && !isBlank(*m_params.assetPath)) {
        m_source = Source::asset;
        m_path = m_params.assetPath->trimmed();
    } else {
        m_source = Source::typeIcon;
        m_path = UIHelper::getTileIcon(tile.type);
    }
    if (AssetHelper::isShipped(m_path))
        m_picture = AssetHelper::pixmap(m_path);
    else
        showFallback();
}

void HomeCardIcon::showFallback() {
    m_fallback = true;
    m_picture = AssetHelper::pixmap(AssetHelper::courses());
    update();
}

QSizeF HomeCardIcon::pictureSize() const {
    const double side = platform::Responsive::instance().heightPercent(5.5);
    return {m_params.width.value_or(side), m_params.height.value_or(side)};
}

QSize HomeCardIcon::sizeHint() const { return pictureSize().toSize(); }

void HomeCardIcon::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF box = pictureSize().boundedTo(size());
    const QRectF area(QPointF((width() - box.width()) / 2, (height() - box.height()) / 2), box);
    const BoxFit fit = m_params.fit.value_or(BoxFit::contain);
    QSizeF drawn = m_picture.deviceIndependentSize();
    if (fit == BoxFit::fill || drawn.isEmpty())
        drawn = box;
    else
        drawn.scale(box, fit == BoxFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (drawn * ratio).toSize();
    // Scaled and tinted once per size: repaints and relayouts at the same size reuse it.
    if (m_scaled.size() != pixels || m_scaledFrom != m_picture.cacheKey()) {
        m_scaled = m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledFrom = m_picture.cacheKey();
        if (m_params.color) {
            QPainter tint(&m_scaled);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(m_scaled.rect(), argb(*m_params.color));
        }
    }
    painter.setClipRect(area);
    painter.drawPixmap(target.topLeft(), m_scaled);
}

}  // namespace app
