/*
 * Fixes projection and view at construction; passes() applies the current drag rotation and
 * ignores the size it is given.
 */
#include "desktop/tessel/engine/output/vr_display_model.h"

namespace tessel {

VRDisplayModel::VRDisplayModel(QSizeF screenSize)
    : m_modelViewProjectionMatrix(projection(screenAspect(screenSize)) * eyeView(0)) {}

std::vector<DisplayPass> VRDisplayModel::passes(QSizeF) const {
    return {DisplayPass{m_modelViewProjectionMatrix * modelViewMatrix(), std::nullopt}};
}

}  // namespace tessel
