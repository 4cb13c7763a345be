#version 330 core
in vec2 coordinate;
uniform sampler2D texture0;
uniform sampler2D texture1;
uniform sampler2D texture2;
uniform mat3 colorConversionMatrix;
uniform vec3 colorOffset;
uniform vec3 leftShift;
out vec4 fragmentColor;
void main() {
    vec3 ycbcr = vec3(texture(texture0, coordinate).r, texture(texture1, coordinate).r,
                      texture(texture2, coordinate).r) * leftShift;
    fragmentColor = vec4(clamp(colorConversionMatrix * (ycbcr + colorOffset), 0.0, 1.0), 1.0);
}
