/*
 * Turns a tapped course item into a navigation. open() starts handleContentNavigation without
 * waiting, which switches on the item's kind, takes the ids and links that kind needs from the
 * item and hands them to the route of the viewer, player, test or folder page. The file links of
 * documents and links, and the PDF link, are deciphered on the way, just before they are passed
 * on. Kinds that check for their link or id do nothing when it is blank, and show no message.
 */
#include "app/screens/course/course_content_helper.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

#include "app/blocs/course/course_content_steps.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/course_routes.h"
#include "app/screens/routes/downloads_routes.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "app/screens/routes/player_routes.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

using Rules = ContentTileRules;

// Takes a link already deciphered. The address check comes before the choice of browser, so both
// ways out are covered by it.
void openLink(QWidget* context, const QString& link, const QString& title) {
    if (!CourseContentHelper::isOpenableLink(link)) {
        UIHelper::showMessage(context, u"Could not open "_qs + link);
        return;
    }
    const ConfigurationHandle config = LocalRepo::getConfiguration();
    // Only the exact text "1" sends links out of the app; a null configuration or an unset option
    // keeps them in the built-in web view.
    const bool outside =
        config && config->course.COURSE_CONTENT_LINK_EXTERNAL == std::optional<std::string>("1");
    if (outside) {
        UIHelper::openLinks(context, link);
        return;
    }
    navigate(context,
             MyWebViewRoute{.url = link, .showAppBar = true, .horizontalPadding = 0.0, .title = title});
}

void exportDocument(QWidget* context, const CourseRecordData& item) {
    // The export reports back later, when the page it was started from may be gone. The guarded
    // pointer turns null in that case, and the callback then ends without a message.
    QPointer<QWidget> from = context;
    const auto finished = [from](ContentExportOutcome outcome) {
        // A cancelled export stays silent, since the user ended it; of the other outcomes, only
        // saved counts as success.
        if (!from || outcome == ContentExportOutcome::cancelled) return;
        const QString text = outcome == ContentExportOutcome::saved ? u"Downloaded successfully"_qs
                                                                    : u"Failed to download file."_qs;
        platform::fireAndForget(UIHelper::showDialogMessage(from, text), u"content export message"_qs);
    };
    navigate(context, ExportToDeviceRoute{.title = Rules::text(item.title),
                                          .contentType = DownloadContentType::others,
                                          .url = CourseContentSteps::decipher(item.fileLink),
                                          .onFinished = finished});
}

void openFolder(QWidget* context, const CourseRecordData& item, const AllCourseData& course,
                bool fromSubFolder, bool initialNavigation) {
    // From a sub-folder page the next folder takes the place of the current page, so going down
    // several levels does not pile up pages. With initialNavigation true, pushReplacement becomes
    // false and the page underneath stays.
    if (fromSubFolder) {
        CourseContentHelper::subFolderRoute(item, course)
            .open(context, {.pushReplacement = !initialNavigation});
        return;
    }
    navigate(context, SubFolderContentRoute{.courseId = Rules::text(item.courseId),
                                            .folderId = Rules::text(item.id),
                                            .course = course,
                                            .title = Rules::text(item.title)});
}

}  // namespace

bool CourseContentHelper::isOpenableLink(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_qs || scheme == u"https"_qs) && !url.host().isEmpty();
}

AnyRoute CourseContentHelper::subFolderRoute(const CourseRecordData& folder, const AllCourseData& course) {
    // Both routes carry the same folder, but the Lumcrest one takes the whole item while the plain
    // one takes only its ids and title.
    if (isLumcrest(FlavorConfig::instance().flavor))
        return anyRoute(LumcrestSubFolderContentRoute{.item = folder, .course = course});
    return anyRoute(SubFolderContentRoute{.courseId = Rules::text(folder.courseId),
                                          .folderId = Rules::text(folder.id),
                                          .course = course,
                                          .title = Rules::text(folder.title)});
}

void CourseContentHelper::open(const CourseRecordData& item, QWidget* context, const AllCourseData& course,
                               bool fromSubFolder, bool initialNavigation) {
    // The text names the task for fireAndForget; keep it in step with the method's name.
    platform::fireAndForget(handleContentNavigation(item, context, course, fromSubFolder, initialNavigation),
                            u"CourseContentHelper.handleContentNavigation"_qs);
}

// Item and course are taken by value, so the coroutine owns its copies. The context is a bare
// pointer: the body has no co_await and a QCoro task starts at once, so it is used before the call
// returns. Adding a co_await would need a guarded pointer, as in exportDocument.
QCoro::Task<> CourseContentHelper::handleContentNavigation(CourseRecordData item, QWidget* context,
                                                           AllCourseData course, bool fromSubFolder,
                                                           bool initialNavigation) {
    const QString title = Rules::text(item.title);
    // There is no default branch, so a compiler that checks enum switches can point out a kind
    // added later without a case here.
    switch (Rules::materialType(item)) {
        case CourseContentMaterialType::doc:
            exportDocument(context, item);
            break;
        case CourseContentMaterialType::pdf:
            if (!Rules::hasText(item.pdfLink)) break;
            // The summary link is passed on as it stands, while the PDF's own link is deciphered.
            navigate(context, MyPDFViewerRoute{.group = CourseWiseDownloadData::fromCourse(course),
                                               .title = title,
                                               .id = Rules::text(item.id),
                                               .url = CourseContentSteps::decipher(item.pdfLink),
                                               .saveFlag = Rules::text(item.saveFlag),
                                               .summaryLink = Rules::text(item.pdfSummaryLink)});
            break;
        case CourseContentMaterialType::video:
            // The player route gets the whole item and course, and no link is checked or
            // deciphered here.
            navigate(context,
                     RecordedVideoClickRoute{.item = item, .course = course, .folderWiseCourse = true});
            break;
        case CourseContentMaterialType::link:
            openLink(context, CourseContentSteps::decipher(item.fileLink), title);
            break;
        case CourseContentMaterialType::test:
            // The quiz's id, not the test's: "Attempt test" on a video opens by `test_title_id`.
            navigate(context,
                     OpenTestRoute{.testId = Rules::text(item.quizTitleId),
                                   .image = QString::fromStdString(
                                       AllCourseData::textOf(course.courseThumbnail).value_or(std::string())),
                                   .purchased = AllCourseData::isOn(course.isPaid)});
            break;
        case CourseContentMaterialType::image:
            // An image item is shown from its thumbnail member, not from its file link.
            if (!Rules::hasText(item.thumbnail)) break;
            navigate(context, MyImageViewerRoute{.url = Rules::text(item.thumbnail), .title = title});
            break;
        case CourseContentMaterialType::quiz:
            if (!Rules::hasText(item.quizTitleId)) break;
            navigate(context, OpenQuizRoute{Rules::text(item.quizTitleId), title});
            break;
        case CourseContentMaterialType::subjectiveTest:
            // Subjective and OMR tests open by the test title id, unlike the two kinds above that
            // use the quiz title id.
            if (!Rules::hasText(item.testTitleId)) break;
            navigate(context, OpenSubjectiveTestRoute{.course = course,
                                                      .series = std::nullopt,
                                                      .testId = Rules::text(item.testTitleId).toStdString()});
            break;
        case CourseContentMaterialType::omrTest:
            navigate(context,
                     ValidateAndOpenOmrTestRoute{.testId = Rules::text(item.testTitleId).toStdString()});
            break;
        // Audio items open as folders do, with their own id as the folder id.
        case CourseContentMaterialType::folder:
        case CourseContentMaterialType::audio:
            openFolder(context, item, course, fromSubFolder, initialNavigation);
            break;
    }
    // Without a co_return or co_await in the body this would not be a coroutine and would have to
    // return a task itself.
    co_return;
}

}  // namespace app
