/*
 * Fills a scaffold with the local view of a PDF file, with the reason that view could not be made,
 * or with nothing, as the configuration decides.
 */
#include "app/screens/pdf_viewer/downloaded_pdf_viewer.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/models/json_read.h"
#include "app/ui/custom_scaffold.h"
#include "platform/embedder/pdf_file_view.h"

namespace app {
namespace {

// One of the three settings is enough. Without a remote configuration the answer is no, and the
// page stays empty.
bool opensLocalView() {
    const auto& config = FlavorConfig::instance().remoteAppConfig;
    if (!config) return false;
    const auto& course = config->course;
    return json::isOn(course.PDF_OPEN_DIRECTLY_ON_WEB_IOS) || json::isOn(course.PDF_OPEN_DIRECTLY_ON_WEB) ||
           json::isOn(course.USE_SECONDARY_PDF_VIEWER_IOS);
}

}  // namespace

DownloadedPDFViewer::DownloadedPDFViewer(const QString& path, QWidget* parent) : QWidget(parent) {
    setObjectName(u"DownloadedPDFViewer"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (opensLocalView()) {
        QString error;
        // On failure m_view stays null, which is also what pdfView() then reports, and the reason
        // left in error is shown in the view's place.
        m_view = platform::PdfFileView::create(path, body, &error);
        if (m_view) {
            column->addWidget(m_view);
        } else {
            auto* text = new QLabel(error, body);
            text->setWordWrap(true);
            text->setAlignment(Qt::AlignCenter);
            column->addWidget(text);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomScaffold({.body = body, .showAppBar = true}, this));
}

}  // namespace app
