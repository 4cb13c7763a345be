/*
 * Creates PDF views through a function looked up by name in a module that one shared loader
 * serves, passing on the loader's error when the lookup fails.
 */
#include "platform/embedder/pdf_file_view.h"

#include "platform/embedder/lazy_module.h"

namespace platform {
namespace {

LazyModule& pdfModule() {
    static LazyModule module(QStringLiteral("platform_pdf"));
    return module;
}

}  // namespace

QWidget* PdfFileView::create(const QString& path, QWidget* parent, QString* error) {
    auto entry = pdfModule().entry<PdfFileViewEntry>(kPdfFileViewName);
    if (!entry) {
        if (error) *error = pdfModule().errorString();
        return nullptr;
    }
    return entry(path, parent, error);
}

}  // namespace platform
