/*
 * Picks the source of a tile's picture, loads it and paints it fitted into a centred box. The
 * constructor tries the network address, then the given asset, then the icon for the tile's type,
 * and a failed source ends in showFallback(). m_kept holds both the picture as loaded and its
 * scaled, tinted form, so paintEvent() scales again only when the drawn size changes.
 */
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
    // A remote tile with a blank address falls through to the asset or type icon.
    if (tile.remote.value_or(false) && !isBlank(address)) {
        m_source = Source::network;
        m_path = address.trimmed();
        m_kept.setLoading(true);
        // Loaded as stored and scaled when painted, so a new window size costs no reload.
        NetworkImageCache::instance().load(QUrl(m_path), QSize(), this, [this](const QPixmap& picture) {
            if (picture.isNull()) {
                showFallback();
            } else {
                m_kept.setPicture(picture);
                update();
            }
            // Sent for a loaded picture and for the fallback alike. Only the network path signals;
            // the others settle the picture inside the constructor, before anyone can connect.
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
        m_kept.setPicture(AssetHelper::pixmap(m_path));
    else
        showFallback();
}

void HomeCardIcon::showFallback() {
    // source() and path() keep naming the picture that failed; only this flag tells that another
    // one is shown.
    m_fallback = true;
    m_kept.setPicture(AssetHelper::pixmap(AssetHelper::courses()));
    update();
}

QSizeF HomeCardIcon::pictureSize() const {
    const double side = platform::Responsive::instance().heightPercent(5.5);
    // Each side defaults on its own: with a window height of 800 and only a width of 60 given, the
    // box is 60 by 44.
    return {m_params.width.value_or(side), m_params.height.value_or(side)};
}

QSize HomeCardIcon::sizeHint() const { return pictureSize().toSize(); }

void HomeCardIcon::paintEvent(QPaintEvent*) {
    const QPixmap& picture = m_kept.picture();
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A widget smaller than the wished box shrinks the box rather than letting the picture run
    // over the edge.
    const QSizeF box = pictureSize().boundedTo(size());
    const QRectF area(QPointF((width() - box.width()) / 2, (height() - box.height()) / 2), box);
    const BoxFit fit = m_params.fit.value_or(BoxFit::contain);
    QSizeF drawn = picture.deviceIndependentSize();
    // For a 200 by 100 picture in a 44 by 44 box, `contain` draws 44 by 22, `cover` draws 88 by 44
    // and `fill` draws 44 by 44. An empty picture size has no aspect ratio to keep, so it takes
    // the box too.
    if (fit == BoxFit::fill || drawn.isEmpty())
        drawn = box;
    else
        drawn.scale(box, fit == BoxFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    const qreal ratio = devicePixelRatioF();
    // In device pixels, so the picture stays sharp on dense screens: 44 by 22 at a ratio of 2 is
    // made 88 by 44.
    const QSize pixels = (drawn * ratio).toSize();
    // Scaled and tinted once per size: repaints and relayouts at the same size reuse it.
    const QPixmap& scaled = m_kept.drawn(picture, pixels, ratio, [&] {
        QPixmap made = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (m_params.color) {
            QPainter tint(&made);
            // SourceIn keeps the picture's transparency and replaces its colours, so the tint
            // fills only the drawn shape.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(made.rect(), argb(*m_params.color));
        }
        return made;
    });
    // Cuts off what `cover` draws beyond the box.
    painter.setClipRect(area);
    painter.drawPixmap(target.topLeft(), scaled);
}

}  // namespace app
