/*
 * Shows the PDF at a given path in a scrolling Qt widget, built by an exported function with C
 * linkage that returns the widget even when the document fails to load.
 */
#include <QPdfDocument>
#include <QPdfView>
#include <QString>
#include <QWidget>

#include "platform/embedder/pdf_file_view.h"

namespace {

// A document view that owns its document.
class PdfDocumentView : public QPdfView {
public:
    // The document is both a member and a QObject child of the view. Member destruction runs first
    // and takes it off the child list, so QObject does not delete it again.
    explicit PdfDocumentView(QWidget* parent) : QPdfView(parent), m_document(this) {
        setDocument(&m_document);
    }
    QPdfDocument m_document;
};

}  // namespace

// One continuous column of pages, fitted to the width, on grey.
extern "C" __attribute__((visibility("default"))) QWidget* velmora_create_pdf_view(const QString& path,
                                                                                   QWidget* parent,
                                                                                   QString* error) {
    auto* view = new PdfDocumentView(parent);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setStyleSheet(QStringLiteral("QPdfView { background: #808080; }"));
    view->setBackgroundRole(QPalette::Dark);
    const QPdfDocument::Error result = view->m_document.load(path);
    // A null error pointer is allowed; the failure text is then dropped.
    if (result != QPdfDocument::Error::None && error)
        *error = QStringLiteral("The document cannot be opened (error %1).").arg(static_cast<int>(result));
    return view;
}
