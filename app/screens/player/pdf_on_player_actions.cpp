/*
 * Opens an item's PDF links by sending OpenPdfEvent to the bloc. clickOnPdf() decides which link:
 * without two links it sends the event at once, with two it waits for a choice sheet and maps the
 * answer to openPdf1() or openPdf2().
 */
#include "app/screens/player/pdf_on_player_actions.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/screens/player/quality_button.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

// A missing id or link goes into the event as an empty string.
void openPdf(PdfOnPlayerBloc& bloc, const CourseRecordData& item, const CourseRecordData::Value& link) {
    bloc.add(OpenPdfEvent{ContentFields::optText(item.id).value_or(""),
                          ContentFields::optText(link).value_or("")});
}

}  // namespace

bool PdfOnPlayerActions::isPdfExist(const CourseRecordData& item) {
    return !ContentFields::isBlank(item.pdfLink) || !ContentFields::isBlank(item.pdfLink2);
}

void PdfOnPlayerActions::openPdf1(PdfOnPlayerBloc& bloc, const CourseRecordData& item) {
    openPdf(bloc, item, item.pdfLink);
}

void PdfOnPlayerActions::openPdf2(PdfOnPlayerBloc& bloc, const CourseRecordData& item) {
    openPdf(bloc, item, item.pdfLink2);
}

// The arguments are taken by value because the coroutine is suspended while the sheet is open: its
// frame keeps the item and the bloc alive, and the QPointer turns null if the widget is destroyed.
QCoro::Task<> PdfOnPlayerActions::clickOnPdf(CourseRecordData item, std::shared_ptr<PdfOnPlayerBloc> bloc,
                                             QPointer<QWidget> context) {
    const bool first = !ContentFields::isBlank(item.pdfLink);
    const bool second = !ContentFields::isBlank(item.pdfLink2);
    if (!(first && second)) {
        if (first)
            openPdf1(*bloc, item);
        else
            openPdf2(*bloc, item);
        co_return;
    }
    if (!context) co_return;
    BottomSheetHelper helper;
    BottomSheetHelper::Builder builder = [](QWidget* sheet) -> QWidget* {
        auto* column = new QWidget(sheet);
        auto* rows = new QVBoxLayout(column);
        rows->setContentsMargins(0, 12, 0, 12);
        for (int choice : {1, 2}) {
            rows->addWidget(new QualityButton(
                [column, choice] {
                    // The number given to pop() is the sheet's result, read below as the chosen
                    // PDF.
                    if (auto* navigator = platform::Navigator::of(column)) navigator->pop(choice);
                },
                QStringLiteral("PDF %1").arg(choice), column));
        }
        return column;
    };
    const QVariant chosen = co_await helper.showCustomBottomSheet(context, false, builder);
    // A result without a value converts to 0, which matches neither choice.
    if (chosen.toInt() == 1) openPdf1(*bloc, item);
    if (chosen.toInt() == 2) openPdf2(*bloc, item);
}

}  // namespace app
