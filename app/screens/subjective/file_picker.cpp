/*
 * Keeps one replaceable picker for the whole program and implements the default one with Qt's file
 * dialog.
 */
#include "app/screens/subjective/file_picker.h"

#include <QFileDialog>

namespace app {
namespace {

std::unique_ptr<FilePicker>& sharedPicker() {
    static std::unique_ptr<FilePicker> picker;
    return picker;
}

}  // namespace

FilePicker& FilePicker::shared() {
    auto& picker = sharedPicker();
    // Also runs after setShared(nullptr), so the dialog picker is made again on the next use.
    if (!picker) picker = std::make_unique<FileDialogPicker>();
    return *picker;
}

// Destroys the previous picker, so a reference taken from shared() earlier must not be used
// afterwards.
void FilePicker::setShared(std::unique_ptr<FilePicker> picker) { sharedPicker() = std::move(picker); }

std::optional<QString> FileDialogPicker::pickFile(QWidget* parent, const QString& extension) {
    // For "pdf" the filter reads "PDF (*.pdf)".
    const QString file = QFileDialog::getOpenFileName(parent, u"Select File"_qs, QString(),
                                                      extension.toUpper() + u" (*."_qs + extension + u')');
    if (file.isEmpty()) return std::nullopt;
    return file;
}

}  // namespace app
