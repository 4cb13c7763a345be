// The display models: the flat strip, the sphere's geometry, the drag rotation, the stereo
// viewports and projection, the matrix constructors and the program chosen per picture kind.

#include "desktop/tessel/engine/output/float4x4.h"
#include "desktop/tessel/engine/output/plane_display_model.h"
#include "desktop/tessel/engine/output/vr_box_display_model.h"
#include "desktop/tessel/engine/output/vr_display_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tessel;

namespace {

// Indices go column first, then row. The checks are non-fatal, so one call reports every element
// that is off, not just the first.
void expectMatrixNear(const Float4x4& actual, const Float4x4& expected, float tolerance = 1e-5f) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual.at(column, row), expected.at(column, row), tolerance)
                << "column " << column << " row " << row;
}

TEST(DisplayModel, PlaneIsOneStripOverTheDrawableWithTheTopRowAtTheTop) {
    const PlaneDisplayModel plane;
    const DisplayGeometry& geometry = plane.geometry();
    EXPECT_EQ(geometry.primitive, DisplayGeometry::Primitive::triangleStrip);
    EXPECT_EQ(plane.indexCount(), 4);
    EXPECT_EQ(geometry.indices, (std::vector<uint16_t>{0, 1, 2, 3}));
    // The strip runs bottom left, top left, bottom right, top right. Clip space has y upwards
    // while texture row 0 is the top of the picture, so the corner (-1, 1) pairs with the
    // coordinate (0, 0).
    const std::vector<std::array<float, 4>> positions{
        {-1, -1, 0, 1}, {-1, 1, 0, 1}, {1, -1, 0, 1}, {1, 1, 0, 1}};
    const std::vector<std::array<float, 2>> coordinates{{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    EXPECT_EQ(geometry.positions, positions);
    EXPECT_EQ(geometry.textureCoordinates, coordinates);
    const std::vector<DisplayPass> passes = plane.passes();
    ASSERT_EQ(passes.size(), 1u);
    // The positions are already clip coordinates with w = 1, so the pass carries no matrix, and no
    // viewport of its own either.
    EXPECT_FALSE(passes[0].modelViewProjection);
    EXPECT_FALSE(passes[0].viewport);
}

// The grid has 101 rings of 201 vertices, 20301 in all, and 100 x 200 quads of 6 indices, 120000.
// Column 200 lies where column 0 does but has texture x 1 instead of 0, so the last quad of a ring
// ends at the picture's right edge rather than running back across it.
TEST(DisplayModel, SphereHasRingsOfColumnsAndTwoTrianglesPerQuad) {
    const VRDisplayModel sphere(QSizeF(1440, 900));
    const DisplayGeometry& geometry = sphere.geometry();
    EXPECT_EQ(geometry.primitive, DisplayGeometry::Primitive::triangle);
    ASSERT_EQ(geometry.positions.size(), 20301u);
    ASSERT_EQ(geometry.textureCoordinates.size(), 20301u);
    ASSERT_EQ(sphere.indexCount(), 120000);
    for (uint16_t index : geometry.indices) ASSERT_LT(index, 20301);
    // The first quad of ring 1, column 3.
    const size_t first = (3 + 200 * 1) * 6;
    // A ring has 200 quads but 201 vertices, so the two strides differ: the quad starts at index
    // 203 * 6 = 1218 while its first vertex is 204. Its triangles are 204, 405, 406 and 204, 406,
    // 205.
    const uint16_t m = 3 + 201 * 1;
    EXPECT_EQ(std::vector<uint16_t>(geometry.indices.begin() + first, geometry.indices.begin() + first + 6),
              (std::vector<uint16_t>{m, uint16_t(m + 201), uint16_t(m + 202), m, uint16_t(m + 202),
                                     uint16_t(m + 1)}));
    // Vertex k + 201 j lies on the unit sphere at ring j, column k.
    const float step = std::numbers::pi_v<float> / 100;
    // One step serves both angles: 100 rings cover half a turn from pole to pole, 200 columns a
    // full one. Ring 50, column 100 is vertex 10150, at (-1, 0, 0) with the texture coordinate
    // (0.5, 0.5).
    for (auto [ring, column] : std::vector<std::pair<int, int>>{{0, 0}, {50, 100}, {100, 200}, {37, 11}}) {
        const auto& position = geometry.positions[static_cast<size_t>(column + 201 * ring)];
        EXPECT_NEAR(position[0], std::cos(column * step) * std::sin(ring * step), 1e-6);
        EXPECT_NEAR(position[1], std::cos(ring * step), 1e-6);
        EXPECT_NEAR(position[2], std::sin(column * step) * std::sin(ring * step), 1e-6);
        EXPECT_EQ(position[3], 1);
        const auto& coordinate = geometry.textureCoordinates[static_cast<size_t>(column + 201 * ring)];
        EXPECT_FLOAT_EQ(coordinate[0], column / 200.0f);
        EXPECT_FLOAT_EQ(coordinate[1], ring / 100.0f);
    }
}

TEST(DisplayModel, DragTurnsTheSphereByMinusThreeThousandthsPerPoint) {
    struct Drag {
        QPointF from, to;
        float rotationX, rotationY;
    };
    // Window coordinates with y growing upwards.
    const Drag drags[] = {
        {{10, 10}, {110, 10}, 0, -0.3f},
        {{10, 10}, {10, 110}, -0.3f, 0},
        {{50, 50}, {0, 0}, 0.15f, 0.15f},
    };
    // Rotation adds up over drags, so each case needs a sphere of its own.
    for (const Drag& drag : drags) {
        VRDisplayModel sphere(QSizeF(1440, 900));
        // The new point comes first and the old one second; swapping them would flip both signs.
        // Moving 100 points in x gives 100 * -0.003 = -0.3 about the y axis, and moving in y turns
        // about x.
        sphere.touchesMoved(drag.to, drag.from);
        EXPECT_NEAR(sphere.fingerRotationX(), drag.rotationX, 1e-6);
        EXPECT_NEAR(sphere.fingerRotationY(), drag.rotationY, 1e-6);
        expectMatrixNear(sphere.modelViewMatrix(),
                         Float4x4::rotationX(drag.rotationX) * Float4x4::rotationY(drag.rotationY));
        // The frame's matrix follows the rotation.
        const std::vector<DisplayPass> passes = sphere.passes(QSizeF(1440, 900));
        ASSERT_EQ(passes.size(), 1u);
        expectMatrixNear(*passes[0].modelViewProjection,
                         sphere.modelViewProjectionMatrix() * sphere.modelViewMatrix());
    }
    // Drags add up without a limit.
    VRDisplayModel sphere(QSizeF(1440, 900));
    // 20 * 100 * -0.003 is -6, beyond minus half a turn, so a rotation wrapped into that range
    // would show up here as about 0.28.
    for (int i = 0; i < 20; ++i) sphere.touchesMoved(QPointF(100, 0), QPointF(0, 0));
    EXPECT_NEAR(sphere.fingerRotationY(), -6.0f, 1e-4);
}

TEST(DisplayModel, StereoDrawsLeftThenRightEyeInHalvesOfTheScreen) {
    const VRBoxDisplayModel box(QSizeF(1440, 900));
    const std::vector<DisplayPass> passes = box.passes(QSizeF(1440, 900));
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].viewport, QRectF(0, 0, 720, 900));
    EXPECT_EQ(passes[1].viewport, QRectF(720, 0, 720, 900));
    expectMatrixNear(*passes[0].modelViewProjection, box.modelViewProjectionMatrixLeft());
    expectMatrixNear(*passes[1].modelViewProjection, box.modelViewProjectionMatrixRight());
    // Aspect 0.8 per eye; the eyes sit 0.012 left and right of the centre.
    const Float4x4 projection = SphereDisplayModel::projection(0.8f);
    // The vertical scale 1.732051 is 1 / tan(30°), a 60° field of view; dividing by the aspect of
    // one 720 x 900 half gives the horizontal scale, about 2.165.
    EXPECT_NEAR(projection.at(0, 0), 1.732051f / 0.8f, 1e-5);
    // Both eyes look at the same point 1000 ahead, so their views turn in very slightly as well as
    // being shifted.
    expectMatrixNear(box.modelViewProjectionMatrixLeft(),
                     projection * Float4x4::lookAt({-0.012f, 0, 0}, {0, 0, -1000}, {0, 1, 0}));
    expectMatrixNear(box.modelViewProjectionMatrixRight(),
                     projection * Float4x4::lookAt({0.012f, 0, 0}, {0, 0, -1000}, {0, 1, 0}));
    // Without a screen the viewports have no size.
    for (const DisplayPass& pass : box.passes(QSizeF(0, 0))) EXPECT_TRUE(pass.viewport->isEmpty());
}

TEST(DisplayModel, MatrixConstructorsGiveTheDocumentedColumns) {
    const Float4x4 projection = SphereDisplayModel::projection(1.6f);
    // Each inner brace is a column. The -1 in the third puts -z into w for the perspective divide.
    // Depth runs from -1 to 1: z = -0.1 gives (0.10005 - 0.20005) / 0.1 = -1, and z = -400 gives
    // 1.
    const Float4x4 expectedProjection{{{{1.732051f / 1.6f, 0, 0, 0},
                                        {0, 1.732051f, 0, 0},
                                        {0, 0, -1.0005002f, -1},
                                        {0, 0, -0.20005001f, 0}}}};
    expectMatrixNear(projection, expectedProjection);
    // Looking from the origin down -z with y up is no change of axes.
    expectMatrixNear(Float4x4::lookAt({0, 0, 0}, {0, 0, -1000}, {0, 1, 0}), Float4x4::identity());
    // An eye moved along x moves the world the other way.
    EXPECT_NEAR(Float4x4::lookAt({2, 0, 0}, {2, 0, -5}, {0, 1, 0}).at(3, 0), -2, 1e-6);
    const float half = std::numbers::pi_v<float> / 2;
    // Quarter turns: about x, y goes to z; about y, x goes to -z.
    const Float4x4 aboutX = Float4x4::rotationX(half);
    // Column 1 is where the y axis lands, so row 2 of it holds the 1.
    EXPECT_NEAR(aboutX.at(1, 2), 1, 1e-6);
    EXPECT_NEAR(aboutX.at(2, 1), -1, 1e-6);
    const Float4x4 aboutY = Float4x4::rotationY(half);
    EXPECT_NEAR(aboutY.at(0, 2), -1, 1e-6);
    EXPECT_NEAR(aboutY.at(2, 0), 1, 1e-6);
    // Products apply the right factor first.
    const Float4x4 translate{{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 0, 0, 1}}}};
    // The shift by 5 along x happens first and is then turned to -5 along z; with the factors the
    // other way round, the last column would keep 5 in x.
    expectMatrixNear(aboutY * translate,
                     Float4x4{{{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -5, 1}}}});
}

TEST(DisplayModel, ProgramChosenByPlaneCountAndBitDepth) {
    struct Case {
        int planeCount, bitDepth;
        RenderPipeline pipeline;
        std::string_view fragment;
        int attachmentDepth;
    };
    // Only a depth of exactly 10 picks a 10-bit pipeline, and only with two or three planes: 12
    // bits in two planes fall back to nv12 with an 8-bit attachment, and a single 10-bit plane
    // stays bgra.
    const Case cases[] = {
        {2, 10, RenderPipeline::p010LE, "displayNV12Texture", 10},
        {2, 12, RenderPipeline::nv12, "displayNV12Texture", 8},
        {2, 8, RenderPipeline::nv12, "displayNV12Texture", 8},
        {3, 10, RenderPipeline::yuvp010LE, "displayYUVTexture", 10},
        {3, 8, RenderPipeline::yuv, "displayYUVTexture", 8},
        {1, 10, RenderPipeline::bgra, "displayTexture", 8},
        {0, 8, RenderPipeline::bgra, "displayTexture", 8},
    };
    const PlaneDisplayModel plane;
    const VRBoxDisplayModel sphere(QSizeF(1440, 900));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.planeCount << " planes, " << c.bitDepth << " bits");
        const PipelineDescription flat = plane.pipeline(c.planeCount, c.bitDepth);
        EXPECT_EQ(flat.pipeline, c.pipeline);
        EXPECT_EQ(flat.fragmentFunction, c.fragment);
        EXPECT_EQ(flat.bitDepth, c.attachmentDepth);
        EXPECT_EQ(flat.vertexFunction, "mapTexture");
        // The sphere shares the plane's choice of pipeline and differs in the vertex function.
        const PipelineDescription round = sphere.pipeline(c.planeCount, c.bitDepth);
        EXPECT_EQ(round.pipeline, c.pipeline);
        EXPECT_EQ(round.vertexFunction, "mapSphereTexture");
    }
}

}  // namespace
