#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace platform {

// A photo from the computer's camera, taken in a small dialog with a viewfinder. The camera
// code lives in its own module (libplatform_camera.so), loaded at the first photo, so a start
// never maps the media libraries.
class CameraCapture {
public:
    enum class Outcome { taken, cancelled, noCamera, failed };
    struct Result {
        Outcome outcome = Outcome::cancelled;
        QString file;   // the photo, when taken
        QString error;  // why it failed
    };

    // Opens the dialog over `parent` and waits for it to close.
    static Result takePhoto(QWidget* parent);
};

// The camera module's one entry point: the outcome as an int, the photo's file or the error text.
using CameraCaptureEntry = int (*)(QWidget* parent, QString* file, QString* error);
inline constexpr const char* kCameraCaptureName = "velmora_take_photo";

}  // namespace platform
