/*
 * Fixes projection and view for each eye at construction, then multiplies in the current drag
 * rotation for each pass.
 */
#include "desktop/tessel/engine/output/vr_box_display_model.h"

namespace tessel {

// Each eye has half the width: 1920 by 1080 gives an aspect of about 0.89.
VRBoxDisplayModel::VRBoxDisplayModel(QSizeF screenSize)
    : m_left(projection(screenAspect(screenSize) / 2) * eyeView(-0.012f)),
      m_right(projection(screenAspect(screenSize) / 2) * eyeView(0.012f)) {}

std::vector<DisplayPass> VRBoxDisplayModel::passes(QSizeF screenSize) const {
    const double half = screenSize.width() / 2;
    return {DisplayPass{m_left * modelViewMatrix(), QRectF(0, 0, half, screenSize.height())},
            DisplayPass{m_right * modelViewMatrix(), QRectF(half, 0, half, screenSize.height())}};
}

}  // namespace tessel
