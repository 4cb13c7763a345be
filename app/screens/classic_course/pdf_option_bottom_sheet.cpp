/*
 * Asks which of an item's PDFs to open and pushes the viewer for a PDF. choose() builds the sheet
 * through a helper and waits; a button pops the navigator with its number, which comes back as the
 * awaited value. openPdfViewer() is separate, so a caller with no choice to offer can use it
 * directly.
 */
#include "app/screens/classic_course/pdf_option_bottom_sheet.h"

#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/ui/primary_button.h"
#include "platform/ui/navigator.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace app {

PdfOptionBottomSheet::PdfOptionBottomSheet(bool first, bool second, bool choicesAct, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"PdfOptionBottomSheet"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    const auto option = [&](const QString& caption, int which) {
        PrimaryButton::Params params;
        params.text = caption;
        params.isFullWidth = true;
        // Captured by value: the press comes after the constructor's parameters and the `option`
        // helper are gone.
        params.onPressed = [this, which, choicesAct] {
            if (!choicesAct) return;
            if (auto* navigator = platform::Navigator::of(this)) navigator->pop(which);
        };
        auto* button = new PrimaryButton(std::move(params), this);
        button->setObjectName(which == 1 ? u"viewPdfOne"_qs : u"viewPdfTwo"_qs);
        column->addWidget(button);
    };
    if (first) option(u"View PDF 1"_qs, 1);
    if (second) option(u"View PDF 2"_qs, 2);
}

QCoro::Task<int> PdfOptionBottomSheet::choose(QPointer<QWidget> context, bool first, bool second,
                                              bool choicesAct) {
    const BottomSheetHelper::Builder builder = [first, second, choicesAct](QWidget* sheet) -> QWidget* {
        return new PdfOptionBottomSheet(first, second, choicesAct, sheet);
    };
    BottomSheetHelper helper;
    const QVariant choice = co_await helper.showCustomBottomSheet(context, true, builder);
    // An invalid value, left by a dismissed sheet, and a context destroyed during the wait both
    // give 0, so callers need only one test.
    co_return context&& choice.isValid() ? choice.toInt() : 0;
}

void openPdfViewer(QWidget* context, const PdfToOpen& pdf) {
    // The link stays enciphered in PdfToOpen until this point. Callers pass it as it came; one
    // deciphered beforehand would go through decipher() twice.
    navigate(context, MyPDFViewerRoute{.group = pdf.downloadGroup,
                                       .title = pdf.title,
                                       .id = pdf.id,
                                       .url = CourseContentSteps::decipher(pdf.link),
                                       .saveFlag = pdf.saveFlag,
                                       .summaryLink = pdf.summaryLink});
}

}  // namespace app
