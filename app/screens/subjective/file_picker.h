#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace app {

// The platform's picker of one file. The app's is the system file dialog; tests put a fake in
// its place.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // One file whose name ends in "." and `extension`; none when the student chose nothing.
    virtual std::optional<QString> pickFile(QWidget* parent, const QString& extension) = 0;

    static FilePicker& shared();
    // Replaces the shared picker; nullptr goes back to the file dialog.
    static void setShared(std::unique_ptr<FilePicker> picker);
};

// The system's file dialog.
class FileDialogPicker final : public FilePicker {
public:
    std::optional<QString> pickFile(QWidget* parent, const QString& extension) override;
};

}  // namespace app
