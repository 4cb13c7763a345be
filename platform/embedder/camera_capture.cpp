#include "platform/embedder/camera_capture.h"

#include "platform/embedder/lazy_module.h"

namespace platform {
namespace {

LazyModule& cameraModule() {
    static LazyModule module(QStringLiteral("platform_camera"));
    return module;
}

}  // namespace

CameraCapture::Result CameraCapture::takePhoto(QWidget* parent) {
    Result result;
    auto entry = cameraModule().entry<CameraCaptureEntry>(kCameraCaptureName);
    if (!entry) {
        // Without the module there is no way to the camera: as on a computer without one.
        result.outcome = Outcome::noCamera;
        result.error = cameraModule().errorString();
        return result;
    }
    result.outcome = static_cast<Outcome>(entry(parent, &result.file, &result.error));
    return result;
}

}  // namespace platform
