/*
 * Answers whether flat video is painted without GL: a forced value in the environment comes first,
 * and without one a throwaway GL context is made, once per process, to read the renderer's name.
 */
#include "desktop/tessel/views/software_rasteriser.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cstring>

namespace tessel {

namespace {

bool rendersInSoftware() {
    static const bool software = [] {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        // No working context counts as software, so painting is chosen where GL cannot start.
        if (!context.create() || !context.makeCurrent(&surface)) return true;
        const bool onCpu = isSoftwareRasteriser(
            reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
        context.doneCurrent();
        return onCpu;
    }();
    return software;
}

}  // namespace

bool isSoftwareRasteriser(const char* renderer) {
    // A null name counts as not software.
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

bool paintsVideoWithoutGl() {
    // Read at each call, so that a test can run either path in one process.
    const QByteArray forced = qgetenv("VELMORA_VIDEO_OUTPUT");
    if (forced == "raster") return true;
    if (forced == "gl") return false;
    return rendersInSoftware();
}

}  // namespace tessel
