/*
 * Shows video by converting pictures to images on the CPU and painting them with QPainter.
 * drawAhead() converts the output's picture into m_ahead, takeChosen() moves it to m_shown, and
 * painting copies m_shown to the widget. placeShown() converts at paint time when no image is
 * ready or the place has changed. Replaced images go to m_spare, so that the next conversion can
 * reuse their memory.
 */
#include "desktop/tessel/views/raster_play_view.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"

#include <QPainter>
#include <QPaintEvent>
#include <utility>

namespace tessel {

RasterPlayView::RasterPlayView(std::shared_ptr<TSOptions> options, QWidget* parent)
    : QWidget(parent), ScreenVideoOutput(this, std::move(options)) {
    setObjectName(QLatin1String(kViewName));
}

RasterPlayView::~RasterPlayView() = default;

RasterPlayView::Painted RasterPlayView::converted(std::shared_ptr<PixelBufferProtocol> picture,
                                                  QRect target) {
    Painted painted{std::move(picture), target, QImage()};
    if (!painted.picture || target.isEmpty()) return painted;
    TextureSignature signature = TextureSignature::of(*painted.picture);
    // Announced only when the signature differs from that of the last converted picture, not for
    // each picture.
    if (signature != m_signature) {
        m_signature = std::move(signature);
        announceVideo();
    }
    // Taken out of m_spare, so the buffer has one user at a time. It is reused only at exactly the
    // target's size, in device pixels; otherwise a new image is made.
    QImage image = std::exchange(m_spare, QImage());
    if (image.size() != target.size()) image = QImage(target.size(), QImage::Format_RGB32);
    // A picture that does not convert is shown as none.
    if (m_converter.convert(*painted.picture, image)) {
        image.setDevicePixelRatio(devicePixelRatio());
        painted.image = std::move(image);
    }
    return painted;
}

void RasterPlayView::drawAhead() {
    // A hidden view paints nothing: its next paint converts the picture.
    if (m_ahead) m_spare = std::move(m_ahead->image);
    m_ahead.reset();
    if (isVisible()) m_ahead = converted(pixelBuffer(), pictureRect());
}

QRegion RasterPlayView::areaOf(const Painted& painted) const {
    if (!painted.picture) return QRegion();
    // Without an image the stored target may be empty or out of date, so the area is where the
    // picture would be placed now.
    const QRect target = painted.image.isNull() ? placedRect(painted.picture.get()) : painted.target;
    // Device pixels to the widget's own.
    const double ratio = devicePixelRatio();
    // toAlignedRect() rounds outwards, so partly covered pixels are repainted too: device pixels 3
    // to 8 at ratio 2 are 1.5 to 4, widened to 1 to 4.
    return QRegion(
        QRectF(target.x() / ratio, target.y() / ratio, target.width() / ratio, target.height() / ratio)
            .toAlignedRect()
            .intersected(rect()));
}

QRegion RasterPlayView::takeChosen() {
    // Measured before m_shown is replaced. The old area is repainted along with the new one, so a
    // picture that moves or shrinks leaves no edges behind.
    const QRegion before = areaOf(m_shown);
    // The image made ahead counts only while the output still holds the same picture. Otherwise
    // the picture goes in without an image, and placeShown() converts it in the paint.
    Painted chosen = m_ahead && m_ahead->picture == pixelBuffer() ? std::move(*m_ahead)
                                                                  : Painted{pixelBuffer(), QRect(), QImage()};
    m_ahead.reset();
    if (!m_shown.image.isNull()) m_spare = std::move(m_shown.image);
    m_shown = std::move(chosen);
    return before + areaOf(m_shown);
}

void RasterPlayView::showChosen() { update(takeChosen()); }

void RasterPlayView::present() {
    presentationBegins();
    // Painted and flushed to the window system before this returns: the raster engine's swap.
    repaint(takeChosen());
    if (reachesScreen()) pictureShown();
}

void RasterPlayView::placeShown() {
    if (!m_shown.picture) return;
    const QRect target = placedRect(m_shown.picture.get());
    // Converted for this very place already, so a repaint after being uncovered costs no
    // conversion.
    if (!m_shown.image.isNull() && m_shown.target == target) return;
    if (!m_shown.image.isNull()) m_spare = std::move(m_shown.image);
    // The old image is handed to m_spare first, so converted() can write into it if the size still
    // fits. The picture is moved out and comes back in the result.
    m_shown = converted(std::move(m_shown.picture), target);
}

// The target is in device pixels while the painter works in the widget's units, hence the
// division; the image carries the same ratio and so keeps its size.
void RasterPlayView::paintShown(QPainter& painter) {
    // The image is opaque and of the picture's placed size: a plain copy of rows.
    painter.drawImage(QPointF(m_shown.target.topLeft()) / devicePixelRatio(), m_shown.image);
}

void RasterPlayView::paintEvent(QPaintEvent*) {
    placeShown();
    if (m_shown.image.isNull()) return;
    QPainter painter(this);
    paintShown(painter);
}

// Paints into an image of the widget's device size rather than reading the screen; parts without a
// picture stay transparent.
QImage RasterPlayView::grabPicture() {
    placeShown();
    QImage image(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio());
    image.fill(Qt::transparent);
    if (!m_shown.image.isNull()) {
        QPainter painter(&image);
        paintShown(painter);
    }
    return image;
}

}  // namespace tessel
