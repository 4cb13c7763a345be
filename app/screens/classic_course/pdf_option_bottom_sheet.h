#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/download_object.h"

namespace app {

// The sheet that offers an item's PDFs: "View PDF 1" for its first link, "View PDF 2" for its
// second. A choice closes the sheet with 1 or 2; with `choicesAct` off (a locked class) the
// buttons do nothing and the sheet stays.
class PdfOptionBottomSheet : public QWidget {
    Q_OBJECT

public:
    PdfOptionBottomSheet(bool first, bool second, bool choicesAct, QWidget* parent = nullptr);

    // Opens the sheet over `context`: 0 when it was dismissed, else the choice.
    static QCoro::Task<int> choose(QPointer<QWidget> context, bool first, bool second,
                                   bool choicesAct = true);
};

// One PDF to open in the viewer: the link is deciphered here.
struct PdfToOpen {
    CourseWiseDownloadData downloadGroup;
    std::optional<AllCourseData> course;
    QString title;
    QString id;
    CourseRecordData::Value link;
    QString saveFlag;
    std::optional<QString> summaryLink;
};

// Pushes the PDF viewer for `pdf`.
void openPdfViewer(QWidget* context, const PdfToOpen& pdf);

}  // namespace app
