#include "app/screens/pdf_viewer/pdf_viewer_screens.h"

#include "app/models/all_course_data.h"
#include "app/screens/downloads/downloads.h"
#include "app/screens/pdf_viewer/downloaded_pdf_viewer.h"
#include "app/screens/pdf_viewer/my_pdf_viewer.h"

namespace app {
namespace {

std::optional<QString> optionalText(const QVariantMap& args, const QString& key) {
    if (!args.contains(key) || args.value(key).isNull()) return std::nullopt;
    return args.value(key).toString();
}

QWidget* makePdfViewer(const QVariantMap& args) {
    MyPDFViewer::Params params;
    const QVariant group = args.value(u"group"_qs);
    const QVariant course = args.value(u"course"_qs);
    if (group.canConvert<CourseWiseDownloadData>())
        params.courseWiseDownloadData = group.value<CourseWiseDownloadData>();
    else if (course.canConvert<AllCourseData>())
        params.courseWiseDownloadData = CourseWiseDownloadData::fromCourse(course.value<AllCourseData>());
    params.title = args.value(u"title"_qs).toString();
    params.id = args.value(u"id"_qs).toString();
    params.link = args.value(u"url"_qs).toString();
    params.saveFlag = optionalText(args, u"saveFlag"_qs);
    params.forceHideSaveOptions = args.value(u"forceHideSaveOptions"_qs, false).toBool();
    params.imageLink = optionalText(args, u"imageLink"_qs);
    params.pdfSummaryLink = optionalText(args, u"summaryLink"_qs);
    params.showAppbar = args.value(u"showAppbar"_qs, true).toBool();
    return new MyPDFViewer(std::move(params));
}

}  // namespace

void PdfViewerScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"MyPDFViewer"_qs, makePdfViewer);
    table.insert(u"DownloadedPDFViewer"_qs, [](const QVariantMap& args) -> QWidget* {
        return new DownloadedPDFViewer(args.value(u"path"_qs).toString());
    });
}

}  // namespace app
