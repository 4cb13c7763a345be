#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app {

enum class ImageSource { gallery, camera };

// The sheet that lets the user choose a picture from the gallery or take one. A chosen picture
// closes the sheet and goes back to the screen that opened it as a file path; a cancelled or
// failed pick leaves the sheet open.
class UploadMediaPopUp : public QWidget {
    Q_OBJECT

public:
    // The platform's image picker: the picked file, or nothing when the user cancelled; a source
    // that cannot be used here throws with the reason.
    using Picker = std::function<std::optional<QString>(ImageSource source, QWidget* parent)>;
    static void setPicker(Picker picker);
    // Runs the installed picker (the desktop's own without one) for `source`.
    static std::optional<QString> pick(ImageSource source, QWidget* parent);

    static constexpr const char* kNoCamera = "No camera is available on this computer.";
    // Where a picture chooser opens: the user's Pictures folder, else the home folder (never the
    // program's working folder).
    static QString pictureFolder();

    explicit UploadMediaPopUp(QWidget* parent = nullptr);

    // Opens the sheet over `context`'s screen; yields the picked file, or nothing.
    static QCoro::Task<std::optional<QString>> show(QWidget* context);

    // Runs the picker for `source`, as a tap on its option does.
    void choose(ImageSource source);
};

}  // namespace app
