#pragma once

#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

namespace app {

// Lets the user choose one picture from the device; nothing when the choice was cancelled. The
// app's is a file dialog (made by the view layer); tests give their own.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickImage() = 0;
};

}  // namespace app
