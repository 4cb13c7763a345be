/*
 * Chooses the pipeline and shader names from the plane count, bit depth and geometry.
 */
#include "desktop/tessel/engine/output/display_geometry.h"

namespace tessel {

PipelineDescription pipelineDescription(int planeCount, int bitDepth, bool isSphere) {
    PipelineDescription description;
    description.vertexFunction = isSphere ? "mapSphereTexture" : "mapTexture";
    const bool tenBit = bitDepth == 10;
    if (planeCount == 2) {
        description.pipeline = tenBit ? RenderPipeline::p010LE : RenderPipeline::nv12;
        description.fragmentFunction = "displayNV12Texture";
    } else if (planeCount == 3) {
        description.pipeline = tenBit ? RenderPipeline::yuvp010LE : RenderPipeline::yuv;
        description.fragmentFunction = "displayYUVTexture";
    } else {
        description.pipeline = RenderPipeline::bgra;
        description.fragmentFunction = "displayTexture";
        // Plane counts other than 2 and 3 keep the default attachment depth of 8, even for 10-bit
        // images.
        return description;
    }
    // Only a depth of exactly 10 selects the ten-bit variant; others use 8.
    description.bitDepth = tenBit ? 10 : 8;
    return description;
}

}  // namespace tessel
