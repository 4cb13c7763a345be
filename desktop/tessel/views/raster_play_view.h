#pragma once

#include "desktop/tessel/engine/output/plane_upload.h"
#include "desktop/tessel/engine/convert/picture_converter.h"
#include "desktop/tessel/views/screen_video_output.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>

namespace tessel {

// The on-screen video output of flat pictures where GL renders on the CPU: each picture is
// converted to RGB with libswscale at the size it is placed at, ahead of its deadline, and painted
// with the raster engine into the window's own backing store, so that the window is never composed
// through GL. Its presentation paints and flushes the view's area at once, which reports it; until
// then the view's paints (for a widget above it, say) show the picture before. The bands beside the
// picture are left to what lies under the view.
class RasterPlayView final : public QWidget, public ScreenVideoOutput {
public:
    explicit RasterPlayView(std::shared_ptr<TSOptions> options, QWidget* parent = nullptr);
    ~RasterPlayView() override;

    QWidget* view() override { return this; }
    QImage grabPicture() override;

protected:
    void drawAhead() override;
    void showChosen() override;
    void present() override;

    void paintEvent(QPaintEvent* event) override;

private:
    // A picture converted for where it is placed.
    struct Painted {
        std::shared_ptr<PixelBufferProtocol> picture;
        QRect target;
        QImage image;
    };
    // `picture` converted at `target`, into the spare image where it fits.
    Painted converted(std::shared_ptr<PixelBufferProtocol> picture, QRect target);
    // The picture chosen last becomes the one shown; the area to paint again.
    QRegion takeChosen();
    // The shown picture, converted again where it is no longer placed where it was converted.
    void placeShown();
    void paintShown(QPainter& painter);
    QRegion areaOf(const Painted& painted) const;

    PictureConverter m_converter;
    std::optional<TextureSignature> m_signature;
    Painted m_shown;
    // Drawn ahead for the picture chosen last.
    std::optional<Painted> m_ahead;
    // The image of a picture no longer shown, reused for the next one.
    QImage m_spare;
};

}  // namespace tessel
