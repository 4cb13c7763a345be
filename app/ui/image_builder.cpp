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
    const QSizeF scaled = source.scaled(box.size(), fit == BoxFit::cover ? Qt::KeepAspectRatioByExpanding
                                                                          : Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
}

}  // namespace

ImageBuilder::ImageBuilder(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    QSizePolicy policy(params_.width ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                       params_.height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    policy.setHeightForWidth(keepsAspectRatio() && !params_.height);
    setSizePolicy(policy);
    if (params_.width) setFixedWidth(qRound(*params_.width));
    if (params_.height) setFixedHeight(qRound(*params_.height));
    for (QWidget* overlay : {params_.placeholder, params_.loadingView}) {
        if (overlay) {
            overlay->setParent(this);
            overlay->hide();
        }
    }
    load();
}

bool ImageBuilder::keepsAspectRatio() const {
    return params_.aspectRatio && *params_.aspectRatio > 0 && (!params_.height || !params_.width);
}

bool ImageBuilder::hasHeightForWidth() const {
    return keepsAspectRatio() && !params_.height;
}

int ImageBuilder::heightForWidth(int width) const {
    if (!hasHeightForWidth()) return QWidget::heightForWidth(width);
    return qRound(width / *params_.aspectRatio);
}

QSize ImageBuilder::sizeHint() const {
    double w = params_.width.value_or(0);
    double h = params_.height.value_or(0);
    if (keepsAspectRatio()) {
        if (params_.height && !params_.width) w = h * *params_.aspectRatio;
        if (params_.width && !params_.height) h = w / *params_.aspectRatio;
        if (!params_.width && !params_.height) {
            w = 160;
            h = w / *params_.aspectRatio;
        }
    }
    return {qRound(w > 0 ? w : 100), qRound(h > 0 ? h : 100)};
}

QSize ImageBuilder::displaySize() const {
    // The memory cache keeps the picture at the given size, each side only when given.
    return QSize(params_.width ? int(*params_.width) : 0, params_.height ? int(*params_.height) : 0);
}

void ImageBuilder::setPhoto(const std::optional<QString>& photo) {
    params_.photo = photo;
    load();
}

void ImageBuilder::showOverlay(QWidget* overlay, bool on) {
    if (!overlay) return;
    overlay->setGeometry(rect());
    overlay->setVisible(on);
}

void ImageBuilder::load() {
    const int generation = ++generation_;
    const auto& settings = KitSettings::current();
    const bool blocked = settings.inReviewMode && !settings.showThumbnailsInReviewMode;
    if (blocked || UIHelper::isStringNOE(params_.photo)) {
        loading_ = false;
        picture_ = QPixmap();
        showOverlay(params_.loadingView, false);
        showOverlay(params_.placeholder, true);
        update();
        Q_EMIT pictureChanged();
        return;
    }
    loading_ = true;
    if (picture_.isNull()) {
        showOverlay(params_.loadingView ? params_.loadingView : nullptr, true);
        showOverlay(params_.placeholder, !params_.loadingView);
    }
    NetworkImageCache::instance().load(QUrl(*params_.photo), displaySize(), this,
                                       [this, generation](const QPixmap& pixmap) {
        if (generation != generation_) return;  // a newer address is on its way
        loading_ = false;
        picture_ = pixmap;
        const bool failed = pixmap.isNull();
        showOverlay(params_.loadingView, failed);
        showOverlay(params_.placeholder, failed && !params_.loadingView);
        update();
        Q_EMIT pictureChanged();
    });
}

void ImageBuilder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* overlay : {params_.placeholder, params_.loadingView}) {
        if (overlay) overlay->setGeometry(rect());
    }
}

void ImageBuilder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (params_.radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, params_.radius, params_.radius);
        painter.setClipPath(clip);
    }
    if (!picture_.isNull()) {
        painter.drawPixmap(fitted(picture_.size(), box, params_.fit), picture_, picture_.rect());
        return;
    }
    const bool overlayShown = (params_.placeholder && params_.placeholder->isVisible()) ||
                              (params_.loadingView && params_.loadingView->isVisible());
    if (overlayShown) return;
    if (logo_.isNull() || logo_.size() != size()) {
        logo_ = AssetHelper::pixmap(AssetHelper::appLogo(), QSize(256, 256));
    }
    painter.drawPixmap(fitted(logo_.size(), box, params_.placeholderFit), logo_, logo_.rect());
}

}  // namespace app
