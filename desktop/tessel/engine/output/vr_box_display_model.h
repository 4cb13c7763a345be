#pragma once

#include "desktop/tessel/engine/output/sphere_display_model.h"

namespace tessel {

// The sphere twice, side by side, from two eyes 0.024 apart, for a stereo viewer.
class VRBoxDisplayModel final : public SphereDisplayModel {
public:
    explicit VRBoxDisplayModel(QSizeF screenSize);
    const Float4x4& modelViewProjectionMatrixLeft() const { return m_left; }
    const Float4x4& modelViewProjectionMatrixRight() const { return m_right; }
    // Left eye first, each in its half of the screen.
    std::vector<DisplayPass> passes(QSizeF screenSize) const override;

private:
    Float4x4 m_left;
    Float4x4 m_right;
};

}  // namespace tessel
