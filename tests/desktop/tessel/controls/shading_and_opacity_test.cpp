/*
 * Paints small widgets into an image with grab() and judges the result by grey levels. The first
 * test draws the same two colours in both directions over white and compares a row near the top
 * with one near the bottom. The second reads the brightest pixel of a label while its parent
 * fades.
 */
#include "desktop/tessel/controls/layer_container_view.h"
#include "desktop/tessel/controls/ui_label.h"
#include "desktop/tessel/controls/view_helpers.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace tessel {
namespace {

// The player's two bands: unit points count from the bottom, so each band is darkest at its outer edge.
TEST(LayerContainerViewTest, BandsAreDarkestAtTheirOuterEdge) {
    struct Case {
        const char* band;
        QPointF start;
        QPointF end;
        bool darkTop;
    };
    for (const Case& c : {Case{"top", {0, 0}, {0, 1}, true}, Case{"bottom", {0, 1}, {0, 0}, false}}) {
        LayerContainerView view;
        view.resize(40, 105);
        // Over white, black at half opacity gives about 255 x 0.5 = 128 and the transparent end
        // stays near 255, which is where the limits below come from.
        setBackgroundColor(&view, Qt::white);
        view.setColors({Qt::transparent, QColor::fromRgbF(0, 0, 0, 0.5)});
        view.setStartPoint(c.start);
        view.setEndPoint(c.end);
        const QImage image = view.grab().toImage();
        const int top = qGray(image.pixel(20, 1));
        const int bottom = qGray(image.pixel(20, 103));
        EXPECT_EQ(top < bottom, c.darkTop) << c.band << " top " << top << " bottom " << bottom;
        EXPECT_NEAR(std::min(top, bottom), 128, 6) << c.band;
        EXPECT_GT(std::max(top, bottom), 245) << c.band;
    }
}

// Opacity set on a container reaches what its children paint, as the control layer fades as one.
TEST(ViewHelpersTest, ChildrenPaintWithTheirAncestorsOpacity) {
    QWidget root;
    root.resize(120, 40);
    // With a black ground that fills itself, any bright pixel must come from the label, so the
    // maximum follows the opacity of its text.
    root.setAutoFillBackground(true);
    QPalette palette = root.palette();
    palette.setColor(QPalette::Window, Qt::black);
    root.setPalette(palette);
    auto* band = new QWidget(&root);
    band->setGeometry(root.rect());
    auto* label = new UILabel(band);
    label->setGeometry(band->rect());
    label->setText("00:42 / 12:34");
    auto brightest = [&] {
        const QImage image = root.grab().toImage();
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) most = std::max(most, qGray(image.pixel(x, y)));
        return most;
    };
    EXPECT_GT(brightest(), 200);
    setAlpha(band, 0.5);
    // Text at full brightness falls to about 255 x 0.5 = 128; the wide margin allows for
    // antialiased glyph edges.
    EXPECT_NEAR(brightest(), 128, 20);
    setAlpha(band, 0);
    EXPECT_EQ(brightest(), 0);
}

}  // namespace
}  // namespace tessel
