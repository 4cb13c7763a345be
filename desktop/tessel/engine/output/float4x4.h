#pragma once

#include <array>

namespace tessel {

// A 4 x 4 single-precision matrix stored as four columns, applied to column vectors; the layout
// GL takes for a mat4 uniform without transposing.
struct Float4x4 {
    using Column = std::array<float, 4>;
    std::array<Column, 4> columns{};

    static Float4x4 identity();
    // Right-handed projection to a depth range of -1 to 1; `fovyRadians` is the vertical field of view.
    static Float4x4 perspective(float fovyRadians, float aspect, float nearZ, float farZ);
    static Float4x4 lookAt(std::array<float, 3> eye, std::array<float, 3> center, std::array<float, 3> up);
    static Float4x4 rotationX(float radians);
    static Float4x4 rotationY(float radians);

    float at(int column, int row) const {
        return columns[static_cast<size_t>(column)][static_cast<size_t>(row)];
    }
    const float* data() const { return columns[0].data(); }

    friend Float4x4 operator*(const Float4x4& a, const Float4x4& b);
    friend bool operator==(const Float4x4&, const Float4x4&) = default;
};

}  // namespace tessel
