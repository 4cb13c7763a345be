#pragma once

#include <QWidget>

namespace app {

// A downloaded PDF read from its file, in the local-file PDF view where the institute's
// configuration opens PDFs that way; otherwise an empty page, as the primary viewer draws nothing
// on this platform.
class DownloadedPDFViewer : public QWidget {
    Q_OBJECT
public:
    explicit DownloadedPDFViewer(const QString& path, QWidget* parent = nullptr);

    // The PDF view, or null when the configuration does not ask for it or it cannot be loaded.
    QWidget* pdfView() const { return m_view; }

private:
    QWidget* m_view = nullptr;
};

}  // namespace app
