#version 330 core
in vec2 coordinate;
uniform sampler2D texture0;
out vec4 fragmentColor;
void main() {
    fragmentColor = vec4(texture(texture0, coordinate).rgb, 1.0);
}
