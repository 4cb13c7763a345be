/*
 * Draws video pictures with OpenGL. A draw takes one of two paths: a flat multi-plane picture may
 * be converted on the CPU and blitted into the framebuffer, while the rest have their planes
 * uploaded as textures and drawn by a shader program over the display mode's mesh. Both paths
 * share the picture signature, which decides when plane textures are thrown away. Programs and
 * meshes are built at first use and kept until the object goes, so construction, drawing and
 * destruction need the same GL context current.
 */
#include "desktop/tessel/views/metal_render.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/output/color_conversion.h"
#include "desktop/tessel/engine/output/plane_display_model.h"
#include "desktop/tessel/engine/output/vr_box_display_model.h"
#include "desktop/tessel/engine/output/vr_display_model.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/views/software_rasteriser.h"

#include <QFile>
#include <QOpenGLShaderProgram>

// Q_INIT_RESOURCE declares a function at the scope where it is expanded, so it cannot be used
// inside a namespace. That is why this wrapper stands outside tessel.
static void initMetalShaders() { Q_INIT_RESOURCE(metal_shaders); }

namespace tessel {

// The GL objects of one display mode's mesh: buffers[0] holds positions, buffers[1] texture
// coordinates and buffers[2] indices. It has no destructor of its own, so ~MetalRender deletes the
// names.
struct MetalRender::Geometry {
    GLuint vertexArray = 0;
    GLuint buffers[3] = {0, 0, 0};
    GLsizei indexCount = 0;
    GLenum primitive = GL_TRIANGLES;
};

namespace {

QByteArray shaderSource(std::string_view name) {
    // The length is passed on because a string_view need not end in a null character.
    QFile file(QStringLiteral(":/tessel/shaders/") +
               QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Built at the first call and shared by every MetalRender. It is const, so views have no flat-mode
// state in common that one could change under another.
const PlaneDisplayModel& planeModel() {
    static const PlaneDisplayModel model;
    return model;
}

}  // namespace

MetalRender::MetalRender(std::optional<bool> convertsOnCpu) {
    initMetalShaders();
    // The function table must be resolved before glGetString below. That call runs even when the
    // caller gave a value, since value_or evaluates its argument either way.
    m_gl.initializeOpenGLFunctions();
    m_convertsOnCpu = convertsOnCpu.value_or(
        isSoftwareRasteriser(reinterpret_cast<const char*>(m_gl.glGetString(GL_RENDERER))));
}

// The context that made these names must be current. The converted framebuffer and texture stay 0
// until the first CPU-converted picture, hence the checks.
MetalRender::~MetalRender() {
    deleteTextures();
    if (m_convertedFramebuffer) m_gl.glDeleteFramebuffers(1, &m_convertedFramebuffer);
    if (m_convertedTexture) m_gl.glDeleteTextures(1, &m_convertedTexture);
    for (auto& [display, geometry] : m_geometries) {
        m_gl.glDeleteBuffers(3, geometry->buffers);
        m_gl.glDeleteVertexArrays(1, &geometry->vertexArray);
    }
}

SphereDisplayModel& MetalRender::sphereModel(DisplayEnum display, QSizeF screenSize) {
    // Whatever is not vrBox gets the sphere, plane included, so callers sort out the flat mode
    // before they come here.
    if (display == DisplayEnum::vrBox) {
        static VRBoxDisplayModel box(screenSize);
        return box;
    }
    static VRDisplayModel sphere(screenSize);
    return sphere;
}

QOpenGLShaderProgram& MetalRender::program(const PipelineDescription& description) {
    // The key holds string_views, not copies, so the function names in a description must outlive
    // this map.
    auto& slot = m_programs[{description.vertexFunction, description.fragmentFunction}];
    // A program that failed to build keeps its slot: the error is logged once rather than at each
    // picture, and draw() finds it unlinked and returns false.
    if (!slot) {
        slot = std::make_unique<QOpenGLShaderProgram>();
        // A shader that does not build is a fault of the build: logged, and nothing is drawn with it.
        if (!slot->addShaderFromSourceCode(QOpenGLShader::Vertex, shaderSource(description.vertexFunction)) ||
            !slot->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                           shaderSource(description.fragmentFunction)) ||
            !slot->link())
            TSLog(LogLevel::error, [&] {
                return "video program " + std::string(description.fragmentFunction) +
                       " failed: " + slot->log().toStdString();
            });
    }
    return *slot;
}

// Uploads a mode's mesh once and returns the same one from then on; `screenSize` matters only if
// this call is the first to create the sphere model. It leaves vertex array 0 bound.
MetalRender::Geometry& MetalRender::geometry(DisplayEnum display, QSizeF screenSize) {
    auto& slot = m_geometries[display];
    if (slot) return *slot;
    const DisplayGeometry& source =
        display == DisplayEnum::plane ? planeModel().geometry() : sphereModel(display, screenSize).geometry();
    slot = std::make_unique<Geometry>();
    m_gl.glGenVertexArrays(1, &slot->vertexArray);
    m_gl.glBindVertexArray(slot->vertexArray);
    m_gl.glGenBuffers(3, slot->buffers);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, slot->buffers[0]);
    m_gl.glBufferData(GL_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(source.positions.size() * sizeof(source.positions[0])),
                      source.positions.data(), GL_STATIC_DRAW);
    // Attribute 0 is four floats, 16 bytes a vertex, and attribute 1 below is two floats, 8 bytes.
    // The vertex shaders' input locations have to match these numbers.
    m_gl.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
    m_gl.glEnableVertexAttribArray(0);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, slot->buffers[1]);
    m_gl.glBufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(source.textureCoordinates.size() * sizeof(source.textureCoordinates[0])),
        source.textureCoordinates.data(), GL_STATIC_DRAW);
    m_gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    m_gl.glEnableVertexAttribArray(1);
    // The element buffer binding is recorded in the vertex array, so it has to be made while that
    // array is bound. draw() then needs to bind only the vertex array.
    m_gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->buffers[2]);
    m_gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(source.indices.size() * sizeof(uint16_t)),
                      source.indices.data(), GL_STATIC_DRAW);
    m_gl.glBindVertexArray(0);
    slot->indexCount = static_cast<GLsizei>(source.indices.size());
    slot->primitive =
        source.primitive == DisplayGeometry::Primitive::triangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
    return *slot;
}

void MetalRender::deleteTextures() {
    // Emptying the list matters as much as deleting the names: upload() sees a count that differs
    // from the plane count and makes new textures.
    if (!m_textures.empty())
        m_gl.glDeleteTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
    m_textures.clear();
}

bool MetalRender::changesSignature(const PixelBufferProtocol& pixelBuffer) {
    TextureSignature signature = TextureSignature::of(pixelBuffer);
    // With no signature noted yet, the first picture counts as a change, so the generation count
    // goes from 0 to 1 there.
    if (m_signature && *m_signature == signature) return false;
    m_signature = std::move(signature);
    ++m_textureGenerations;
    // The listener is called last, so it already sees the new generation count. The old textures
    // still exist at this point; deleting them is left to the caller.
    if (m_texturesChanged) m_texturesChanged();
    return true;
}

bool MetalRender::upload(const PixelBufferProtocol& pixelBuffer) {
    const std::vector<PlaneUpload> uploads = PlaneUpload::of(pixelBuffer);
    // Leaving before the signature is compared keeps the present textures and the generation count
    // untouched by a picture that cannot be uploaded.
    if (uploads.empty()) return false;
    // Textures a converted picture did without are made at the first draw that needs them.
    const bool remake = changesSignature(pixelBuffer) || m_textures.size() != uploads.size();
    // The signature is compared first, so it is recorded whatever the counts are. After a
    // CPU-converted picture the list may be empty: for three planes 0 != 3 holds, and the textures
    // are made although the signature is the same.
    if (remake) {
        deleteTextures();
        m_textures.resize(uploads.size());
        m_gl.glGenTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
    }
    // Rows are stepped by exactly their row length. Under GL's default alignment of 4, a one-byte
    // format with a row length of 6 would be read 8 bytes at a time and the picture would shear.
    m_gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t plane = 0; plane < uploads.size(); ++plane) {
        const PlaneUpload& p = uploads[plane];
        m_gl.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(plane));
        m_gl.glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
        // GL counts the row length in pixels, not bytes. It may exceed the plane's width, in which
        // case the padding at the end of each row is skipped.
        m_gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, p.rowLength);
        if (remake) {
            // Filters and wrapping belong to the texture, so setting them once is enough. GL's
            // default minifying filter expects mipmaps, and without them the texture would be
            // incomplete and could not be sampled.
            m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            m_gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(p.internalFormat), p.width, p.height, 0,
                              p.format, p.type, pixelBuffer.data(static_cast<int>(plane)));
        } else {
            // This writes into storage that already exists, so it relies on the signature having
            // changed with any change of plane size or format.
            m_gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width, p.height, p.format, p.type,
                                 pixelBuffer.data(static_cast<int>(plane)));
        }
    }
    // The row length is context state. Left set, it would skew the next upload that expects packed
    // rows, such as the one in drawConverted().
    m_gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

bool MetalRender::drawConverted(const PixelBufferProtocol& pixelBuffer, QRect viewport, QSize drawableSize) {
    // Conversion comes before any GL call, so a failure leaves the GL state and the signature as
    // they were. The rows are uploaded as packed RGBA, four bytes a pixel, at the viewport's size.
    const uint8_t* rows = m_converter.convert(pixelBuffer, viewport.size());
    if (!rows) return false;
    // The plane textures of the picture before would not fit a shader draw of this one.
    if (changesSignature(pixelBuffer)) deleteTextures();
    m_gl.glActiveTexture(GL_TEXTURE0);
    if (!m_convertedTexture) {
        m_gl.glGenTextures(1, &m_convertedTexture);
        m_gl.glGenFramebuffers(1, &m_convertedFramebuffer);
    }
    m_gl.glBindTexture(GL_TEXTURE_2D, m_convertedTexture);
    // The target need not be framebuffer 0: a QOpenGLWidget draws into one of its own. Only the
    // read binding is replaced for the copy, so the blit still lands in the caller's target.
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    m_gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    m_gl.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    m_gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_convertedFramebuffer);
    // `m_convertedSize` starts as an invalid QSize, so the first picture allocates the storage and
    // attaches it. Later pictures of the same size reuse both.
    if (m_convertedSize != viewport.size()) {
        m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport.width(), viewport.height(), 0, GL_RGBA,
                          GL_UNSIGNED_BYTE, rows);
        m_gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                    m_convertedTexture, 0);
        m_convertedSize = viewport.size();
    } else {
        m_gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport.width(), viewport.height(), GL_RGBA,
                             GL_UNSIGNED_BYTE, rows);
    }
    // One size and format on both sides: a plain copy, which takes none of the rasteriser's time.
    const int bottom = drawableSize.height() - viewport.y() - viewport.height();
    // GL counts rows from the bottom: with a drawable 1080 high and a viewport at y 100, 800 high,
    // `bottom` is 1080 - 100 - 800 = 180. The first converted row lands on that lowest row, as the
    // blit does not flip.
    m_gl.glBlitFramebuffer(0, 0, viewport.width(), viewport.height(), viewport.x(), bottom,
                           viewport.x() + viewport.width(), bottom + viewport.height(), GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
    m_gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    m_gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    return true;
}

// Tries the CPU path first, then uploads, picks the program, sets its uniforms and draws the mesh
// once per pass. The target framebuffer must be bound beforehand.
bool MetalRender::draw(const PixelBufferProtocol& pixelBuffer, DisplayEnum display, QRect viewport,
                       QSize drawableSize, QSizeF screenSize) {
    const bool isSphere = display != DisplayEnum::plane;
    // A picture reaching past the framebuffer is left to the shaders, which draw only what shows;
    // one plane of RGB is a texture as it is.
    if (m_convertsOnCpu && !isSphere && QRect(QPoint(), drawableSize).contains(viewport) &&
        pixelBuffer.planeCount() >= 2 && PictureConverter::converts(pixelBuffer))
        return drawConverted(pixelBuffer, viewport, drawableSize);
    if (!upload(pixelBuffer)) return false;
    const PipelineDescription description =
        isSphere ? sphereModel(display, screenSize).pipeline(pixelBuffer.planeCount(), pixelBuffer.bitDepth())
                 : planeModel().pipeline(pixelBuffer.planeCount(), pixelBuffer.bitDepth());
    QOpenGLShaderProgram& shaders = program(description);
    // The planes are already uploaded by now, but without a linked program nothing is drawn.
    if (!shaders.isLinked() || !shaders.bind()) return false;
    // Sampler "texture0" reads unit 0, "texture1" unit 1 and so on, the same units upload() bound
    // the planes to.
    for (int plane = 0; plane < static_cast<int>(m_textures.size()); ++plane)
        shaders.setUniformValue(("texture" + std::to_string(plane)).c_str(), plane);
    if (const std::optional<ColorConversion> colors = ColorConversion::of(pixelBuffer)) {
        const GLint matrix = shaders.uniformLocation("colorConversionMatrix");
        // GL takes the nine values column by column because transposing is off, so each
        // `matrix[i]` is one column: values 3 to 5 are the second column.
        const GLfloat columns[9] = {colors->matrix[0][0], colors->matrix[0][1], colors->matrix[0][2],
                                    colors->matrix[1][0], colors->matrix[1][1], colors->matrix[1][2],
                                    colors->matrix[2][0], colors->matrix[2][1], colors->matrix[2][2]};
        m_gl.glUniformMatrix3fv(matrix, 1, GL_FALSE, columns);
        shaders.setUniformValue("colorOffset", colors->offset[0], colors->offset[1], colors->offset[2]);
        shaders.setUniformValue("leftShift", float(colors->leftShift[0]), float(colors->leftShift[1]),
                                float(colors->leftShift[2]));
    }
    // This must come before the vertex array is bound below, since a mesh built here ends by
    // binding vertex array 0.
    Geometry& shape = geometry(display, screenSize);
    const std::vector<DisplayPass> passes =
        isSphere ? sphereModel(display, screenSize).passes(screenSize) : planeModel().passes();
    // Depth testing is context state that other drawing may have left on; with it on, fragments
    // could be rejected against an old depth buffer.
    m_gl.glDisable(GL_DEPTH_TEST);
    m_gl.glFrontFace(GL_CW);
    m_gl.glBindVertexArray(shape.vertexArray);
    for (const DisplayPass& pass : passes) {
        if (pass.viewport) {
            // Stereo halves are in points from the top left; GL counts rows from the bottom.
            const QRectF& r = *pass.viewport;
            m_gl.glViewport(static_cast<GLint>(r.x()), static_cast<GLint>(drawableSize.height() - r.bottom()),
                            static_cast<GLsizei>(r.width()), static_cast<GLsizei>(r.height()));
        } else {
            // Uses y plus height rather than QRect::bottom(), which is one less than that sum and
            // would shift the picture by a row.
            m_gl.glViewport(viewport.x(), drawableSize.height() - viewport.y() - viewport.height(),
                            viewport.width(), viewport.height());
        }
        if (pass.modelViewProjection)
            m_gl.glUniformMatrix4fv(shaders.uniformLocation("modelViewProjection"), 1, GL_FALSE,
                                    pass.modelViewProjection->data());
        // The null pointer is byte offset 0 in the element buffer held by the vertex array.
        // Indices are 16 bits wide, as geometry() uploaded them.
        m_gl.glDrawElements(shape.primitive, shape.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    m_gl.glBindVertexArray(0);
    shaders.release();
    return true;
}

// The viewport and clear colour set here stay in the context. draw() does not depend on them: each
// shader pass sets its own viewport, and the blit ignores it.
void MetalRender::clear(QSize drawableSize) {
    m_gl.glViewport(0, 0, drawableSize.width(), drawableSize.height());
    m_gl.glClearColor(0, 0, 0, 0);
    m_gl.glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace tessel
