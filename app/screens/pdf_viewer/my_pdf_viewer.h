#pragma once

#include <QWidget>
#include <optional>

#include "app/screens/routes/pdf_viewer_routes.h"

class QToolButton;

namespace app {

class ValueNotifier;

// The screen on which every PDF of the app is read: the viewer, the watermark, the AI-summary
// button and, once the document has loaded, an options menu whose entries follow the save flag.
class MyPDFViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kUnexpected = "Unexpected error occured";
    static constexpr const char* kExported = "Exported successfully";
    static constexpr const char* kExportFailed = "Error exporting PDF";

    using Params = MyPDFViewerRoute;

    explicit MyPDFViewer(Params params, QWidget* parent = nullptr);
    ~MyPDFViewer() override;

    const Params& params() const { return m_params; }
    bool showExportButton() const { return m_showExportButton; }
    bool showDownloadButton() const { return m_showDownloadButton; }
    bool showWebViewButton() const { return m_showWebViewButton; }
    // Whether the options menu can appear at all (a save flag, not forced hidden).
    bool hasOptions() const { return m_options != nullptr; }
    // The loading notifier the viewer sets once the document has loaded.
    ValueNotifier* pdfLoadingListener() const { return m_pdfLoadingListener; }
    bool exportRunning() const { return m_exportRunning; }

    void onExportButtonPressed();

private:
    QWidget* buildOptions();

    Params m_params;
    bool m_showExportButton = false;
    bool m_showDownloadButton = false;
    bool m_showWebViewButton = false;
    bool m_exportRunning = false;
    ValueNotifier* m_pdfLoadingListener = nullptr;
    QWidget* m_options = nullptr;
};

}  // namespace app
