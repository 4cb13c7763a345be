/*
 * Generates a unit sphere around the origin and the matrices to view it from within. The mesh is
 * built once, at construction; drags add to two angles, from which the model-view matrix is
 * rebuilt. The derived models combine projection and eye view when created and multiply by that
 * matrix for their passes.
 */
#include "desktop/tessel/engine/output/sphere_display_model.h"

#include <cmath>
#include <numbers>

namespace tessel {

namespace {

// These give 101 rows of 201 vertices, 20301 in all, which fits the 16-bit indices; doubling both
// counts would give 80601 and wrap them.
constexpr int kSphereRings = 100;
constexpr int kSphereColumns = 200;
constexpr float kRadiansPerPoint = -0.005f * 60 / 100;

}  // namespace

SphereDisplayModel::SphereDisplayModel() : m_geometry(genSphere()) {}

DisplayGeometry SphereDisplayModel::genSphere() {
    DisplayGeometry geometry;
    // One step serves both angles because there are twice as many columns as rings: 100 steps span
    // pole to pole, 200 a full turn.
    const float step = std::numbers::pi_v<float> / kSphereRings;
    // The extra column repeats the first one's positions with u = 1 instead of 0, so the texture
    // closes at the seam.
    constexpr int rowLength = kSphereColumns + 1;
    geometry.positions.reserve(static_cast<size_t>((kSphereRings + 1) * rowLength));
    geometry.textureCoordinates.reserve(geometry.positions.capacity());
    for (int j = 0; j <= kSphereRings; ++j) {
        const float ring = static_cast<float>(j) * step;
        for (int k = 0; k <= kSphereColumns; ++k) {
            const float column = static_cast<float>(k) * step;
            geometry.positions.push_back(
                {std::cos(column) * std::sin(ring), std::cos(ring), std::sin(column) * std::sin(ring), 1});
            geometry.textureCoordinates.push_back(
                {static_cast<float>(k) / kSphereColumns, static_cast<float>(j) / kSphereRings});
        }
    }
    geometry.indices.reserve(static_cast<size_t>(kSphereRings * kSphereColumns * 6));
    for (int j = 0; j < kSphereRings; ++j) {
        for (int k = 0; k < kSphereColumns; ++k) {
            // For j = 1, k = 0, m is 201 and below is 402, giving triangles (201, 402, 403) and
            // (201, 403, 202).
            const auto m = static_cast<uint16_t>(k + rowLength * j);
            const auto below = static_cast<uint16_t>(m + rowLength);
            geometry.indices.insert(geometry.indices.end(),
                                    {m, below, static_cast<uint16_t>(below + 1), m,
                                     static_cast<uint16_t>(below + 1), static_cast<uint16_t>(m + 1)});
        }
    }
    geometry.primitive = DisplayGeometry::Primitive::triangle;
    return geometry;
}

Float4x4 SphereDisplayModel::projection(float aspect) {
    return Float4x4::perspective(60 * std::numbers::pi_v<float> / 180, aspect, 0.1f, 400);
}

void SphereDisplayModel::touchesMoved(QPointF location, QPointF previous) {
    const auto dx = static_cast<float>(location.x() - previous.x());
    const auto dy = static_cast<float>(location.y() - previous.y());
    // Vertical movement turns about x, horizontal about y: 100 points to the right add -0.3 rad to
    // the y angle.
    m_fingerRotationX += dy * kRadiansPerPoint;
    m_fingerRotationY += dx * kRadiansPerPoint;
    // Rebuilt from the summed angles, so that matrix rounding errors do not pile up over many
    // drags.
    m_modelViewMatrix = Float4x4::identity() * Float4x4::rotationX(m_fingerRotationX) *
                        Float4x4::rotationY(m_fingerRotationY);
}

Float4x4 SphereDisplayModel::eyeView(float eyeX) {
    // The target is so distant that eyes slightly off the axis look almost parallel.
    return Float4x4::lookAt({eyeX, 0, 0}, {0, 0, -1000}, {0, 1, 0});
}

float SphereDisplayModel::screenAspect(QSizeF screenSize) {
    return static_cast<float>(screenSize.width()) / static_cast<float>(screenSize.height());
}

}  // namespace tessel
