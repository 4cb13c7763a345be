/*
 * Builds a quad whose texture v runs against clip-space y: the bottom left corner (-1, -1) takes
 * (0, 1), the top left (-1, 1) takes (0, 0).
 */
#include "desktop/tessel/engine/output/plane_display_model.h"

namespace tessel {

PlaneDisplayModel::PlaneDisplayModel() : m_geometry(genSphere()) {}

DisplayGeometry PlaneDisplayModel::genSphere() {
    DisplayGeometry geometry;
    geometry.positions = {{-1, -1, 0, 1}, {-1, 1, 0, 1}, {1, -1, 0, 1}, {1, 1, 0, 1}};
    geometry.textureCoordinates = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    geometry.indices = {0, 1, 2, 3};
    geometry.primitive = DisplayGeometry::Primitive::triangleStrip;
    return geometry;
}

}  // namespace tessel
