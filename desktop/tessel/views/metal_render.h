#pragma once

#include "desktop/tessel/engine/core/display_enum.h"
#include "desktop/tessel/engine/output/display_geometry.h"
#include "desktop/tessel/engine/output/plane_upload.h"
#include "desktop/tessel/engine/convert/picture_converter.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QOpenGLShaderProgram;

namespace tessel {

class PixelBufferProtocol;
class SphereDisplayModel;

// Draws one decoded picture into the current GL framebuffer (OpenGL 3.3 core): uploads its planes
// into textures, picks the program by display mode, plane count and bit depth, sets the YUV-to-RGB
// constants and lets the display mode's geometry draw. Where the GL renderer is itself a software
// rasteriser, a flat YUV picture that lies within the framebuffer is converted on the CPU instead
// and copied in: the rasteriser's threads serve every context of the process, so its YUV draw
// (three filtered samples a pixel) queues in front of the window's composition, and libswscale
// does the same work in a fraction of the processor time. Made and used with its context current;
// one per GL context (a second view, such as the picture-in-picture window, has its own).
class MetalRender {
public:
    // `convertsOnCpu`: whether flat YUV pictures are converted on the CPU; by default, where the
    // renderer is a software rasteriser.
    explicit MetalRender(std::optional<bool> convertsOnCpu = std::nullopt);
    ~MetalRender();
    MetalRender(const MetalRender&) = delete;
    MetalRender& operator=(const MetalRender&) = delete;

    // Told when a picture of another size, format or colour comes (its textures are re-created).
    void setTexturesChanged(std::function<void()> changed) { m_texturesChanged = std::move(changed); }

    // Draws into `viewport` of the bound framebuffer, which is `drawableSize` pixels; `screenSize` is
    // the main screen's size in points, which the stereo mode splits. False when nothing was drawn
    // (a picture whose planes cannot be uploaded).
    bool draw(const PixelBufferProtocol& pixelBuffer, DisplayEnum display, QRect viewport, QSize drawableSize,
              QSizeF screenSize);
    // Clears the bound framebuffer to transparent black.
    void clear(QSize drawableSize);
    // Times a picture of another size, format or colour came.
    int textureGenerations() const { return m_textureGenerations; }

    // The process's one model of a sphere mode, made at first use with the screen size then; every
    // view shares it, and its rotation.
    static SphereDisplayModel& sphereModel(DisplayEnum display, QSizeF screenSize);

private:
    struct Geometry;
    QOpenGLShaderProgram& program(const PipelineDescription& description);
    Geometry& geometry(DisplayEnum display, QSizeF screenSize);
    bool upload(const PixelBufferProtocol& pixelBuffer);
    // Notes the picture's size, format and colours; true, and the listener told, when they changed.
    bool changesSignature(const PixelBufferProtocol& pixelBuffer);
    // The CPU's conversion of the picture, copied into `viewport` of the bound framebuffer.
    bool drawConverted(const PixelBufferProtocol& pixelBuffer, QRect viewport, QSize drawableSize);
    void deleteTextures();

    QOpenGLFunctions_3_3_Core m_gl;
    std::map<std::pair<std::string_view, std::string_view>, std::unique_ptr<QOpenGLShaderProgram>> m_programs;
    std::map<DisplayEnum, std::unique_ptr<Geometry>> m_geometries;
    std::vector<GLuint> m_textures;
    std::optional<TextureSignature> m_signature;
    std::function<void()> m_texturesChanged;
    int m_textureGenerations = 0;
    bool m_convertsOnCpu = false;
    PictureConverter m_converter;
    // The converted picture's texture and the framebuffer it is copied from, of `m_convertedSize`.
    GLuint m_convertedTexture = 0;
    GLuint m_convertedFramebuffer = 0;
    QSize m_convertedSize;
};

}  // namespace tessel
