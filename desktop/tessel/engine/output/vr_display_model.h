#pragma once

#include "desktop/tessel/engine/output/sphere_display_model.h"

namespace tessel {

// One view of the sphere over the whole drawable.
class VRDisplayModel final : public SphereDisplayModel {
public:
    // `screenSize`: the main screen's frame at creation, which fixes the aspect for good.
    explicit VRDisplayModel(QSizeF screenSize);
    const Float4x4& modelViewProjectionMatrix() const { return m_modelViewProjectionMatrix; }
    std::vector<DisplayPass> passes(QSizeF screenSize) const override;

private:
    Float4x4 m_modelViewProjectionMatrix;
};

}  // namespace tessel
