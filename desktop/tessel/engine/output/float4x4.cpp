/*
 * Builds the view, projection and rotation matrices and multiplies them. Each inner brace group is
 * a column, so the literals read as the transpose of the usual notation.
 */
#include "desktop/tessel/engine/output/float4x4.h"

#include <cmath>

namespace tessel {

namespace {

using Vec3 = std::array<float, 3>;

Vec3 subtractVec3(Vec3 a, Vec3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 crossVec3(Vec3 a, Vec3 b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dotVec3(Vec3 a, Vec3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// The vector must not be zero, or the division yields no finite direction.
Vec3 normalizedVec3(Vec3 v) {
    const float length = std::sqrt(dotVec3(v, v));
    return {v[0] / length, v[1] / length, v[2] / length};
}

}  // namespace

Float4x4 Float4x4::identity() { return Float4x4{{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}}; }

// With near 1 and far 3 the depth entries are -2 and -3: z = -1 gives -1 and z = -3 gives 3,
// divided by w = 3, so 1.
Float4x4 Float4x4::perspective(float fovyRadians, float aspect, float nearZ, float farZ) {
    const float y = 1.0f / std::tan(fovyRadians * 0.5f);
    return Float4x4{{{{y / aspect, 0, 0, 0},
                      {0, y, 0, 0},
                      {0, 0, (farZ + nearZ) / (nearZ - farZ), -1},
                      {0, 0, 2 * farZ * nearZ / (nearZ - farZ), 0}}}};
}

// The camera looks along its negative z axis, and the last column moves the eye to the origin. The
// up vector must not be parallel to the line of sight, or the cross product is zero.
Float4x4 Float4x4::lookAt(Vec3 eye, Vec3 center, Vec3 up) {
    const Vec3 z = normalizedVec3(subtractVec3(eye, center));
    const Vec3 x = normalizedVec3(crossVec3(up, z));
    const Vec3 y = crossVec3(z, x);
    return Float4x4{{{{x[0], y[0], z[0], 0},
                      {x[1], y[1], z[1], 0},
                      {x[2], y[2], z[2], 0},
                      {-dotVec3(x, eye), -dotVec3(y, eye), -dotVec3(z, eye), 1}}}};
}

Float4x4 Float4x4::rotationX(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return Float4x4{{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}}};
}

// A positive quarter turn takes z to x.
Float4x4 Float4x4::rotationY(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return Float4x4{{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}}};
}

// The product applies b first, then a.
Float4x4 operator*(const Float4x4& a, const Float4x4& b) {
    Float4x4 product;
    for (size_t column = 0; column < 4; ++column) {
        for (size_t row = 0; row < 4; ++row) {
            float sum = 0;
            for (size_t k = 0; k < 4; ++k) sum += a.columns[k][row] * b.columns[column][k];
            product.columns[column][row] = sum;
        }
    }
    return product;
}

}  // namespace tessel
