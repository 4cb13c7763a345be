#pragma once

#include "desktop/tessel/engine/output/display_geometry.h"

#include <QPointF>
#include <QSizeF>

namespace tessel {

// The inside of a unit sphere seen from its centre (360-degree video), turned by pointer drags.
// The rotation is never limited nor reset.
class SphereDisplayModel {
public:
    SphereDisplayModel();
    virtual ~SphereDisplayModel() = default;

    PipelineDescription pipeline(int planeCount, int bitDepth) const {
        return pipelineDescription(planeCount, bitDepth, true);
    }
    const DisplayGeometry& geometry() const { return m_geometry; }
    int indexCount() const { return static_cast<int>(m_geometry.indices.size()); }

    // A drag from `previous` to `location`, in window coordinates: -0.003 rad per point.
    void touchesMoved(QPointF location, QPointF previous);
    float fingerRotationX() const { return m_fingerRotationX; }
    float fingerRotationY() const { return m_fingerRotationY; }
    const Float4x4& modelViewMatrix() const { return m_modelViewMatrix; }

    // The draws of one frame on a main screen of `screenSize` points.
    virtual std::vector<DisplayPass> passes(QSizeF screenSize) const = 0;

    static DisplayGeometry genSphere();
    // The projection of both sphere modes: 60 degrees vertically, near 0.1, far 400.
    static Float4x4 projection(float aspect);
    // An eye at `eyeX` on the x axis looking down the negative z axis, y up.
    static Float4x4 eyeView(float eyeX);
    // Width over height; not a number without a screen, so that the sphere modes draw nothing usable.
    static float screenAspect(QSizeF screenSize);

private:
    DisplayGeometry m_geometry;
    float m_fingerRotationX = 0;
    float m_fingerRotationY = 0;
    Float4x4 m_modelViewMatrix = Float4x4::identity();
};

}  // namespace tessel
