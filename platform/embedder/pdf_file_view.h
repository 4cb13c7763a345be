#pragma once

#include <QString>

class QWidget;

namespace platform {

// A view of a PDF file on disk. Qt PDF lives in its own module (libplatform_pdf.so), loaded at the
// first such view, so a start never maps it.
class PdfFileView {
public:
    PdfFileView() = delete;

    // The view of `path`, or null when the module cannot be loaded; `error` says why the module
    // or the document failed (a view is still made for a document that failed).
    static QWidget* create(const QString& path, QWidget* parent, QString* error);
};

using PdfFileViewEntry = QWidget* (*)(const QString& path, QWidget* parent, QString* error);
inline constexpr const char* kPdfFileViewName = "velmora_create_pdf_view";

}  // namespace platform
