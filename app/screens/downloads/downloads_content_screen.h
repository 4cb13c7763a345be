#pragma once

#include <QWidget>

namespace app {

// The downloads page: the "Videos" and "PDFs" tabs, or the videos alone where the institute
// keeps PDFs out of the downloads (stored "PDF_IN_DOWNLOAD" is "0").
class DownloadsContentScreen : public QWidget {
    Q_OBJECT
public:
    DownloadsContentScreen(int tabIndex, const QString& title, QWidget* parent = nullptr);
};

}  // namespace app
