// The GL renderer on a real context: colour bars of each upload path, drawn by the shaders and
// converted on the CPU, read back against the software converter's RGB of the same frame; where
// and which way up a converted picture lands; texture reuse; and the stereo halves.

#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/views/metal_render.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/desktop/tessel/views/test_pictures.h"

#include <QDir>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace tessel;

namespace {

using namespace views_testing;

// Draws known pictures with MetalRender into an offscreen framebuffer and compares the pixels read
// back with what the picture has to give. SetUp makes a context current before it creates the
// renderer, and skips the test when there is no suitable one. convertOnCpu() replaces the renderer
// with one of the chosen kind, and drawn() clears, draws and returns the result as an image, so
// several cases run the same picture through both paths. The framebuffer and renderer are members
// that stay between draws, which is what the texture reuse cases rely on.
class MetalRenderTest : public testing::Test {
protected:
    void SetUp() override {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        m_context.setFormat(format);
        m_surface.setFormat(format);
        m_surface.create();
        // create() can succeed with an older version than was asked for, so the version really
        // obtained is checked too.
        if (!m_context.create() || !m_context.makeCurrent(&m_surface) ||
            m_context.format().majorVersion() < 3)
            GTEST_SKIP() << "no OpenGL 3.3 core context on this display";
        // The shaders, whatever the renderer; the tests of the CPU's conversion ask for it.
        m_render = std::make_unique<MetalRender>(false);
        views_testing::keepGlDriverLoaded();
    }
    // GL objects have to be deleted while their context is current, so both are reset here and not
    // left to the member destructors. After a skipped SetUp the pointers are null and the resets
    // do nothing.
    void TearDown() override {
        if (m_context.makeCurrent(&m_surface)) {
            m_render.reset();
            m_fbo.reset();
            m_context.doneCurrent();
        }
    }

    // The renderer of the next draws: the shaders, or the CPU's conversion.
    void convertOnCpu(bool onCpu) { m_render = std::make_unique<MetalRender>(onCpu); }

    // Draws the picture over a cleared framebuffer and returns it as RGB888, three bytes a pixel.
    // The framebuffer is remade only when the size changes and stays in m_fbo, so a test can read
    // it again for the alpha that RGB888 drops. Without a viewport the picture fills the whole
    // size.
    QImage drawn(const PixelBufferProtocol& picture, QSize size, DisplayEnum display = DisplayEnum::plane,
                 std::optional<QRect> viewport = std::nullopt) {
        if (!m_fbo || m_fbo->size() != size) m_fbo = std::make_unique<QOpenGLFramebufferObject>(size);
        m_fbo->bind();
        m_render->clear(size);
        EXPECT_TRUE(
            m_render->draw(picture, display, viewport.value_or(QRect(QPoint(), size)), size, QSizeF(size)));
        m_fbo->release();
        // Rows from the top, as viewports count them.
        return m_fbo->toImage().convertToFormat(QImage::Format_RGB888);
    }

    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    std::unique_ptr<MetalRender> m_render;
};

TEST_F(MetalRenderTest, BarsOfEachUploadPathMatchTheSoftwareConverter) {
    const int height = 64;
    const QString artefacts = QStringLiteral(VELMORA_BINARY_DIR "/artefacts/video_output");
    QDir().mkpath(artefacts);
    for (const bool onCpu : {false, true}) {
        // A fresh renderer for each pass, so no texture from the shaders' pass carries over into
        // the CPU's.
        convertOnCpu(onCpu);
        for (const BarCase& c : kBarCases) {
            SCOPED_TRACE(std::string(c.name) + (onCpu ? " on the CPU" : " by the shaders"));
            const BarFrame bars = colourBars(c.format, c.width, height, c.standard, c.fullRange);
            const PixelBuffer picture = barPicture(*bars, c);
            const QImage image = drawn(picture, QSize(c.width, height));
            // Saved before the comparison, so the picture of a failing case can still be looked
            // at.
            image.save(artefacts + "/" + c.name + (onCpu ? "_cpu" : "") + ".png");
            expectBarsOf(*bars, c, image);
        }
    }
}

TEST_F(MetalRenderTest, APictureLandsInItsViewportTheRightWayUpConvertedOrNot) {
    // One colour for each quarter, in the order top left, top right, bottom left, bottom right. A
    // picture drawn upside down would show blue at the top left where red is expected, and a
    // mirrored one green.
    const uint8_t colors[4][3] = {{191, 0, 0}, {0, 191, 0}, {0, 0, 191}, {191, 191, 0}};
    const PixelBuffer picture(*quarters(AV_PIX_FMT_YUV420P, 64, 32, colors));
    const QSize size(100, 60);
    // Scaled down inside the framebuffer (which the CPU converts), and reaching past its left
    // edge (which the shaders draw whichever renderer).
    for (const QRect viewport : {QRect(10, 6, 48, 24), QRect(-16, 6, 96, 48)}) {
        for (const bool onCpu : {false, true}) {
            SCOPED_TRACE(std::to_string(viewport.x()) + (onCpu ? " on the CPU" : " by the shaders"));
            convertOnCpu(onCpu);
            const QImage image = drawn(picture, size, DisplayEnum::plane, viewport);
            const QRect inside = viewport.intersected(QRect(QPoint(), size));
            const int quarterWidth = viewport.width() / 4, quarterHeight = viewport.height() / 4;
            // Each quarter is sampled near its middle, away from blended edges. The viewport at
            // 10, 6 of 48 x 24 has its centre at 33, 17 and steps of 12 and 6, so the top left
            // sample is at 21, 11. The one starting at -16 still has its left samples on screen,
            // at x = 7.
            const QPoint centres[4] = {viewport.center() + QPoint(-quarterWidth, -quarterHeight),
                                       viewport.center() + QPoint(quarterWidth, -quarterHeight),
                                       viewport.center() + QPoint(-quarterWidth, quarterHeight),
                                       viewport.center() + QPoint(quarterWidth, quarterHeight)};
            for (int quarter = 0; quarter < 4; ++quarter) {
                const QPoint at = centres[quarter];
                if (!inside.contains(at)) continue;
                const uint8_t* got = image.constScanLine(at.y()) + at.x() * 3;
                for (int channel = 0; channel < 3; ++channel)
                    EXPECT_NEAR(got[channel], colors[quarter][channel], 4) << "quarter " << quarter;
            }
            // Beside the picture the framebuffer stays clear.
            const QImage withAlpha = m_fbo->toImage();
            // right() is the last column of the picture itself, 57 for the first viewport, so the
            // sample at 59 leaves one column between for a softened edge.
            EXPECT_EQ(qAlpha(withAlpha.pixel(inside.right() + 2, inside.center().y())), 0);
            EXPECT_EQ(qAlpha(withAlpha.pixel(inside.center().x(), inside.bottom() + 2)), 0);
        }
    }
}

TEST_F(MetalRenderTest, TexturesRemadeOnlyWhenSizeFormatOrColourChange) {
    const BarFrame small = colourBars(AV_PIX_FMT_YUV420P, 64, 32, SWS_CS_ITU601, false);
    const BarFrame large = colourBars(AV_PIX_FMT_YUV420P, 96, 32, SWS_CS_ITU601, false);
    for (const bool onCpu : {false, true}) {
        SCOPED_TRACE(onCpu ? "on the CPU" : "by the shaders");
        convertOnCpu(onCpu);
        int changes = 0;
        m_render->setTexturesChanged([&] { ++changes; });
        // The framebuffer keeps one size throughout, so only the picture varies. The first small
        // frame and the first large one each make textures; the three repeats reuse them, which
        // gives 2.
        for (const AVFrame* frame : {small.get(), small.get(), large.get(), large.get(), large.get()})
            drawn(PixelBuffer(*frame), QSize(64, 32));
        EXPECT_EQ(changes, 2);
        PixelBuffer fullRange(*large);
        // Size and format stay those of the last frame and only the colour range differs, yet that
        // alone has to count as a change.
        fullRange.isFullRangeVideo = true;
        drawn(fullRange, QSize(64, 32));
        EXPECT_EQ(changes, 3);
        EXPECT_EQ(m_render->textureGenerations(), 3);
    }
}

TEST_F(MetalRenderTest, TheShadersDrawAPictureOfAnotherSizeAfterTheCpuConvertedIt) {
    convertOnCpu(true);
    const uint8_t colors[4][3] = {{191, 0, 0}, {0, 191, 0}, {0, 0, 191}, {191, 191, 0}};
    const BarFrame small = colourBars(AV_PIX_FMT_YUV420P, 64, 32, SWS_CS_ITU601, false);
    const PixelBuffer large(*quarters(AV_PIX_FMT_YUV420P, 96, 32, colors));
    const QSize size(64, 32);
    // Reaching past the framebuffer's left edge, a picture is drawn by the shaders.
    const QRect pastTheEdge(-32, 0, 96, 32);
    // The shaders draw the small picture, the CPU converts the large one, then the shaders get the
    // large one. Textures left from the first draw no longer fit by then; taking them as still
    // good would spoil the third image, the only one checked.
    drawn(PixelBuffer(*small), size, DisplayEnum::plane, pastTheEdge);
    drawn(large, size);
    const QImage image = drawn(large, size, DisplayEnum::plane, pastTheEdge);
    // The quarters right of the edge, in the middle of each.
    const QPoint centres[4] = {QPoint(8, 8), QPoint(40, 8), QPoint(8, 24), QPoint(40, 24)};
    // The picture is 96 wide and starts at -32, so its middle falls on column 16. The left
    // quarters show in columns 0 to 15 and are sampled at 8, the right ones in 16 to 63 and are
    // sampled at 40.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const uint8_t* got = image.constScanLine(centres[quarter].y()) + centres[quarter].x() * 3;
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(got[channel], colors[quarter][channel], 4) << "quarter " << quarter;
    }
}

TEST_F(MetalRenderTest, SphereModesDrawTheInsideOfTheSphereInTheirViewports) {
    BarFrame solid = allocatedBarFrame(AV_PIX_FMT_BGRA, 64, 32);
    // Filled row by row, since a row of the frame may be longer in memory than its 64 * 4 bytes of
    // pixels.
    for (int y = 0; y < 32; ++y) std::memset(solid->data[0] + y * solid->linesize[0], 0x80, 64 * 4);
    const PixelBuffer picture(*solid);
    const QSize size(160, 100);
    // Seen from the centre, the sphere covers the whole view.
    const QImage whole = drawn(picture, size, DisplayEnum::vr);
    for (QPoint point : {QPoint(1, 1), QPoint(80, 50), QPoint(158, 98)})
        EXPECT_EQ(whole.pixel(point), qRgb(0x80, 0x80, 0x80)) << point.x() << "," << point.y();
    // The stereo mode draws each eye into its half of the screen.
    m_fbo->bind();
    m_render->clear(size);
    // The last size is 80 x 100, half the framebuffer's width, so both eyes fall within the first
    // 80 columns: 20 and 60 each hit one, while 120 lies past them and stays clear.
    EXPECT_TRUE(m_render->draw(picture, DisplayEnum::vrBox, QRect(QPoint(), size), size, QSizeF(80, 100)));
    m_fbo->release();
    // The rows are left unflipped, which does not matter here because the checks tell columns
    // apart, not rows.
    const QImage halves = m_fbo->toImage(false);
    EXPECT_EQ(halves.pixel(20, 50), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(halves.pixel(60, 50), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(qAlpha(halves.pixel(120, 50)), 0);
}

TEST_F(MetalRenderTest, ClearLeavesTransparentBlack) {
    const BarFrame bars = colourBars(AV_PIX_FMT_YUV420P, 64, 32, SWS_CS_ITU601, false);
    // Fills the framebuffer with opaque bars first, so the zeros read below can only come from the
    // clear that follows.
    drawn(PixelBuffer(*bars), QSize(64, 32));
    m_fbo->bind();
    m_render->clear(QSize(64, 32));
    m_fbo->release();
    const QImage image = m_fbo->toImage(false);
    EXPECT_EQ(image.pixel(10, 10), qRgba(0, 0, 0, 0));
    EXPECT_EQ(image.pixel(60, 30), qRgba(0, 0, 0, 0));
}

}  // namespace
