#pragma once

#include "desktop/tessel/engine/output/float4x4.h"

#include <QRectF>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessel {

// The programs a display model draws with: one per image kind, named after the fragment shader's
// input (three planes, two planes, packed colour) and its bit depth.
enum class RenderPipeline { yuv, yuvp010LE, nv12, p010LE, bgra };

struct PipelineDescription {
    RenderPipeline pipeline = RenderPipeline::bgra;
    std::string_view vertexFunction;
    std::string_view fragmentFunction;
    // Bit depth of the colour attachment the program is made for: 10 or 8.
    int bitDepth = 8;

    friend bool operator==(const PipelineDescription&, const PipelineDescription&) = default;
};

// The program for an image with `planeCount` planes of `bitDepth`, for the flat or the sphere geometry.
PipelineDescription pipelineDescription(int planeCount, int bitDepth, bool isSphere);

// Geometry of a display model, uploaded once: positions (x, y, z, w), texture coordinates (u, v)
// and 16-bit indices, drawn with clockwise front faces.
struct DisplayGeometry {
    enum class Primitive { triangleStrip, triangle };
    std::vector<std::array<float, 4>> positions;
    std::vector<std::array<float, 2>> textureCoordinates;
    std::vector<uint16_t> indices;
    Primitive primitive = Primitive::triangle;
};

// One draw of the geometry: the model-view-projection matrix of the sphere modes (none for the
// plane) and the viewport, in drawable points (none: the whole drawable).
struct DisplayPass {
    std::optional<Float4x4> modelViewProjection;
    std::optional<QRectF> viewport;
};

}  // namespace tessel
