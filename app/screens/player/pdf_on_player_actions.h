#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "app/models/course_record_data.h"

namespace app {

class PdfOnPlayerBloc;

// The "View PDF" action of the player screens: an item's one PDF opens beside the player at once;
// with two, a choice sheet asks which (dismissing it opens nothing).
class PdfOnPlayerActions {
public:
    PdfOnPlayerActions() = delete;

    static bool isPdfExist(const CourseRecordData& item);
    static QCoro::Task<> clickOnPdf(CourseRecordData item, std::shared_ptr<PdfOnPlayerBloc> bloc,
                                    QPointer<QWidget> context);
    static void openPdf1(PdfOnPlayerBloc& bloc, const CourseRecordData& item);
    static void openPdf2(PdfOnPlayerBloc& bloc, const CourseRecordData& item);
};

}  // namespace app
