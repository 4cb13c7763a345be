/*
 * Tries out the colour and image helpers on tiny inputs: reading ASS colour strings, unpacking
 * integer colours, joining pictures on one canvas and encoding them in memory. The helpers answer
 * unusable input with an empty optional, which the tests compare directly.
 */
#include "desktop/tessel/subtitles/color_utils.h"
#include "desktop/tessel/subtitles/image_utils.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace tessel;

TEST(AssColor, ReadsAlphaBlueGreenRed) {
    struct Case {
        const char* text;
        std::optional<QColor> colour;
    };
    // The leading byte is transparency, not opacity: 80 is 128, so alpha is 255 - 128 = 127, and
    // the FF after it is blue. Missing leading digits count as zero, so FF00 is opaque green.
    const Case cases[] = {
        {"&H00FFFFFF&", QColor(255, 255, 255, 255)},
        {"&HFF0000FF", QColor(255, 0, 0, 0)},  // fully transparent red
        {"&H0000FF", QColor(255, 0, 0, 255)},
        {"FF00", QColor(0, 255, 0, 255)},
        {"&H80FF0000&", QColor(0, 0, 255, 127)},
        {"&hFF", std::nullopt},  // a lower-case h is not stripped
        {"", std::nullopt},
        {"&H&", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(assColor(QString::fromLatin1(c.text)), c.colour) << c.text;
}

TEST(ColorConstructors, ByteOrders) {
    // The top byte is used as alpha directly here, not inverted as in ASS strings: 128 / 255 is
    // about 0.5.
    const QColor blue = colorFromAbgr(128u << 24 | 255u << 16);
    EXPECT_EQ(blue.blue(), 255);
    EXPECT_EQ(blue.red(), 0);
    EXPECT_NEAR(blue.alphaF(), 0.5, 0.01);
    const QColor rgb = colorFromRgb(0x102030, 0.25);
    EXPECT_EQ(rgb.red(), 0x10);
    EXPECT_EQ(rgb.green(), 0x20);
    EXPECT_EQ(rgb.blue(), 0x30);
    EXPECT_NEAR(rgb.alphaF(), 0.25, 0.01);
    const QImage swatch = createImage(Qt::red, QSize(4, 3));
    EXPECT_EQ(swatch.size(), QSize(4, 3));
    EXPECT_EQ(swatch.pixelColor(3, 2), QColor(Qt::red));
}

TEST(CombineImages, DrawsIntoACanvasReachingTheFurthestEdges) {
    EXPECT_EQ(combineImages({}), std::nullopt);

    const QImage red = createImage(Qt::red, QSize(10, 10));
    const QImage blue = createImage(Qt::blue, QSize(10, 10));
    // The canvas starts at 0,0 and reaches 20 + 10 = 30 across and 5 + 10 = 15 down. Uncovered
    // parts stay transparent.
    const auto combined = combineImages({{QRectF(0, 0, 10, 10), red}, {QRectF(20, 5, 10, 10), blue}});
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->size(), QSize(30, 15));
    EXPECT_EQ(combined->pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(combined->pixelColor(25, 4).alpha(), 0) << "the second picture's top edge is 5 below the top";
    EXPECT_EQ(combined->pixelColor(25, 5), QColor(Qt::blue));
    EXPECT_EQ(combined->pixelColor(15, 12).alpha(), 0);

    // Its position is ignored too: a canvas reaching the far edges would be 60x60.
    const auto single = combineImages({{QRectF(50, 50, 10, 10), red}});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->size(), QSize(10, 10)) << "one picture comes back unchanged";
}

TEST(ImageData, EncodesPngInMemory) {
    const QImage image = createImage(QColor(1, 2, 3), QSize(8, 8));
    const auto png = imageData(image, kImageTypePng, 0.2);
    ASSERT_TRUE(png);
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    // PNG is lossless, so the exact colour must come back.
    EXPECT_EQ(QImage::fromData(*png).pixelColor(0, 0), QColor(1, 2, 3));
    EXPECT_EQ(imageData(image, "no-such-format", 1), std::nullopt);
    EXPECT_EQ(imageData(QImage(), kImageTypePng, 1), std::nullopt);
}
