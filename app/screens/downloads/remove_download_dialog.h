#pragma once

#include <QDialog>

#include "app/models/download_object.h"

namespace app {

// Asks before a download is removed: "Delete" removes it (without waiting) and closes.
class RemoveDownloadDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kQuestion = "Are you sure you want to remove this download?\n";

    RemoveDownloadDialog(DownloadObject entry, platform::DownloadTask task, bool isPackage,
                         QWidget* parent = nullptr);
};

}  // namespace app
