#pragma once

#include "desktop/tessel/engine/output/display_geometry.h"

namespace tessel {

// The flat picture: four corners in clip space drawn as one strip, the texture's top row at the top.
class PlaneDisplayModel {
public:
    PlaneDisplayModel();

    PipelineDescription pipeline(int planeCount, int bitDepth) const {
        return pipelineDescription(planeCount, bitDepth, false);
    }
    const DisplayGeometry& geometry() const { return m_geometry; }
    int indexCount() const { return static_cast<int>(m_geometry.indices.size()); }
    // One pass over the whole drawable, without a matrix.
    std::vector<DisplayPass> passes() const { return {DisplayPass{}}; }

    static DisplayGeometry genSphere();

private:
    DisplayGeometry m_geometry;
};

}  // namespace tessel
