/*
 * Shows a picture from an address and paints it from a copy already scaled and clipped.
 * ImageBuilder hands the address to its RoundedPicture, which asks NetworkImageCache for the
 * pixmap and reports through the changed callback; the widget then sets its overlays and repaints.
 * While the picture is null a visible overlay stands in for it, or else the logo is painted.
 */
#include "app/ui/image_builder.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/network_image_cache.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

namespace {

// Centres the scaled source on the box. A 200x100 picture in a 100x100 box becomes 200x100 at x
// -50 for cover, its sides cut off, and 100x50 at y 25 for contain. An empty source has no
// proportions to keep, so it takes the whole box, as fill does.
QRectF fitted(const QSizeF& source, const QRectF& box, BoxFit fit) {
    if (fit == BoxFit::fill || source.isEmpty()) return box;
    const QSizeF scaled = source.scaled(
        box.size(), fit == BoxFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
}

}  // namespace

RoundedPicture::RoundedPicture(QSize displaySize, QObject* context, std::function<void()> changed)
    : m_displaySize(displaySize), m_context(context), m_changed(std::move(changed)) {}

void RoundedPicture::setPhoto(const std::optional<QString>& photo) {
    m_photo = photo;
    load();
}

void RoundedPicture::showNewPhoto(const std::optional<QString>& photo) {
    // The same address is skipped only once its load has ended: while it is still loading, the
    // picture held may belong to the address before it and has to be cleared.
    if (photo == m_photo && !m_kept.isLoading()) return;
    m_photo = photo;
    m_kept.setPicture(QPixmap());
    m_failed = false;
    load();
}

void RoundedPicture::load() {
    // The number is raised even when nothing will be fetched, so a load still under way is
    // outdated too. If load 4 answers after load 5 has begun, its captured 4 no longer equals
    // m_generation and its pixmap is dropped.
    const int generation = ++m_generation;
    const auto& settings = KitSettings::current();
    const bool blocked = settings.inReviewMode && !settings.showThumbnailsInReviewMode;
    if (blocked || UIHelper::isStringNOE(m_photo)) {
        m_failed = false;
        m_kept.setPicture(QPixmap());
        if (m_changed) m_changed();
        return;
    }
    m_kept.setLoading(true);
    m_failed = false;
    if (m_changed) m_changed();
    NetworkImageCache::instance().load(QUrl(*m_photo), m_displaySize, m_context,
                                       [this, generation](const QPixmap& pixmap) {
                                           if (generation != m_generation)
                                               return;  // a newer address is on its way
                                           m_kept.setPicture(pixmap);
                                           // A null pixmap is how a failed load is told from a
                                           // finished one.
                                           m_failed = pixmap.isNull();
                                           if (m_changed) m_changed();
                                       });
}

void RoundedPicture::paint(QPainter& painter, const QRect& box, qreal ratio, BoxFit fit,
                           BoxFit placeholderFit, double radius) {
    if (box.width() <= 0 || box.height() <= 0) return;
    const QPixmap* source = &m_kept.picture();
    if (source->isNull()) {
        if (m_logo.isNull()) m_logo = AssetHelper::pixmap(AssetHelper::appLogo(), QSize(256, 256));
        source = &m_logo;
        fit = placeholderFit;
    }
    // The picture is scaled and clipped once for the box's size, not at every paint: a list
    // scrolling past its rows paints them at every frame.
    const QSize pixels = box.size() * ratio;
    painter.drawPixmap(box.topLeft(), m_kept.drawn(*source, pixels, ratio, [&] {
        QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter works in the box's own units: a 100x50 box at ratio 2 is
        // drawn as 100x50 into 200x100 pixels, and the corner radius needs no scaling.
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter scaled(&drawn);
        scaled.setRenderHint(QPainter::Antialiasing);
        scaled.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF area(QPointF(0, 0), QSizeF(box.size()));
        if (radius > 0) {
            QPainterPath clip;
            clip.addRoundedRect(area, radius, radius);
            scaled.setClipPath(clip);
        }
        scaled.drawPixmap(fitted(source->size(), area, fit), *source, source->rect());
        // The painter must let go of the image before the image is moved into the pixmap.
        scaled.end();
        return QPixmap::fromImage(std::move(drawn));
    }));
}

// m_params has to be declared before m_source, because displaySize() reads it while m_source is
// being built. The callback passes through m_source itself, so it may run only once that member
// exists; its first run comes from setPhoto below.
ImageBuilder::ImageBuilder(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_source(displaySize(), this, [this] {
          showOverlays();
          update();
          if (!m_source.isLoading()) Q_EMIT pictureChanged();
      }) {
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
    // This comes last because an empty address reports back at once, and showOverlays expects the
    // overlays to be children of this widget by then.
    m_source.setPhoto(m_params.photo);
}

bool ImageBuilder::keepsAspectRatio() const {
    // The ratio counts only while at least one side is open. Requiring it to be above 0 also keeps
    // the divisions by it below from dividing by zero.
    return m_params.aspectRatio && *m_params.aspectRatio > 0 && (!m_params.height || !m_params.width);
}

bool ImageBuilder::hasHeightForWidth() const { return keepsAspectRatio() && !m_params.height; }

int ImageBuilder::heightForWidth(int width) const {
    if (!hasHeightForWidth()) return QWidget::heightForWidth(width);
    return qRound(width / *m_params.aspectRatio);
}

// Fills in the open side from the ratio: a width of 200 at ratio 2 gives a height of 100, and a
// height of 50 gives a width of 100. With both sides open the ratio is applied to a width of 160;
// without a ratio an open side counts as 100.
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
    m_source.setPhoto(photo);
}

void ImageBuilder::showNewPhoto(const std::optional<QString>& photo) {
    m_params.photo = photo;
    m_source.showNewPhoto(photo);
}

void ImageBuilder::showOverlays() {
    // While a new address loads over a picture, the picture stays and so do the overlays.
    if (m_source.isLoading() && !m_source.picture().isNull()) return;
    // Without a picture, the loading view covers both waiting and failure. The placeholder shows
    // for an empty address, and also for those two states when there is no loading view, so the
    // two overlays are not shown together.
    const bool none = m_source.picture().isNull();
    const bool waitingOrFailed = none && (m_source.isLoading() || m_source.failed());
    showOverlay(m_params.loadingView, waitingOrFailed);
    showOverlay(m_params.placeholder, none && !(waitingOrFailed && m_params.loadingView));
}

void ImageBuilder::showOverlay(QWidget* overlay, bool on) {
    if (!overlay) return;
    overlay->setGeometry(rect());
    overlay->setVisible(on);
}

void ImageBuilder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The overlays are in no layout, so their geometry has to follow the widget by hand.
    for (QWidget* overlay : {m_params.placeholder, m_params.loadingView}) {
        if (overlay) overlay->setGeometry(rect());
    }
}

void ImageBuilder::paintEvent(QPaintEvent*) {
    if (m_source.picture().isNull()) {
        const bool overlayShown = (m_params.placeholder && m_params.placeholder->isVisible()) ||
                                  (m_params.loadingView && m_params.loadingView->isVisible());
        if (overlayShown) return;
    }
    QPainter painter(this);
    m_source.paint(painter, rect(), devicePixelRatioF(), m_params.fit, m_params.placeholderFit,
                   m_params.radius);
}

}  // namespace app
