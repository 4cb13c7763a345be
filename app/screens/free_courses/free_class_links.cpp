/*
 * Decides where a free class's video or PDF opens and navigates there. Video links arrive
 * enciphered: they are deciphered first, then classified by opens(), and the result selects the
 * web page, the video-site player, the recorded player or a refusal message. A recorded class may
 * fall back on its own file, a live one may not.
 */
#include "app/screens/free_courses/free_class_links.h"

#include <QUrl>
#include <QVariantMap>

#include "app/blocs/course/course_content_steps.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/models/course_record_data.h"
#include "app/models/download_object.h"
#include "app/models/free_course_live_upcoming_data.h"
#include "app/models/free_course_recorded_data.h"
#include "app/models/video_player_model.h"
#include "app/screens/classic_course/pdf_option_bottom_sheet.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "app/screens/routes/web_routes.h"

namespace app {
namespace {

// An http or https scheme alone is not enough; an address without a host fails.
bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_qs || scheme == u"https"_qs) && !url.host().isEmpty();
}

// Opens `link` where opens() says; the title goes to the video-site player.
void openVideoLink(QWidget* context, const QString& link, const QString& title) {
    // False rules out the recorded player, so a blank link ends in the message below.
    switch (FreeClassLinks::opens(link, false)) {
        case FreeClassLinks::Opens::webPage:
            navigate(context, MyWebViewRoute{.url = link, .showAppBar = true});
            return;
        case FreeClassLinks::Opens::videoSitePlayer:
            navigate(context, PlayerOneYoutubeRoute{.url = link, .title = title});
            return;
        default:
            UIHelper::showMessage(context, u"Could not open "_qs + link);
    }
}

}  // namespace

QString FreeClassLinks::plain(const std::string& enciphered) {
    return CourseContentSteps::decipher(CourseRecordData::Value(enciphered));
}

// Classifies in order: blank, web address, bare id. For example "abc123" has no scheme, colon or
// slash and goes to the video-site player, while "abc/123" is refused.
FreeClassLinks::Opens FreeClassLinks::opens(const QString& link, bool hasFileFallback) {
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty()) return hasFileFallback ? Opens::recordedPlayer : Opens::refused;
    const QUrl url(trimmed);
    // May be blank in a flavour's configuration. The check below needs that case excluded, since
    // every string contains the empty one and all web links would go to the web page.
    const QString host = FlavorConfig::instance().webVideoSiteHost.trimmed().toLower();
    if (isWebAddress(url))
        return !host.isEmpty() && trimmed.toLower().contains(host) ? Opens::webPage : Opens::videoSitePlayer;
    // The video-site player also takes a bare video id; any other scheme (a local file, a script,
    // another program's handler) is refused.
    const bool bareId = url.scheme().isEmpty() && !trimmed.contains(u':') && !trimmed.contains(u'/');
    return bareId ? Opens::videoSitePlayer : Opens::refused;
}

// The stored thumbnail wins and is used as it stands; only without one is a picture derived from
// the deciphered link.
QString FreeClassLinks::livePicture(const FreeCourseLiveUpcomingData& live) {
    if (!live.thumbnail.empty()) return QString::fromStdString(live.thumbnail);
    return UIHelper::getThumbnail(plain(live.fileLink));
}

void FreeClassLinks::watch(QWidget* context, const FreeCourseLiveUpcomingData& live) {
    openVideoLink(context, plain(live.fileLink), QString::fromStdString(live.title));
}

void FreeClassLinks::watch(QWidget* context, const FreeCourseRecordedData& item) {
    const QString link = plain(item.fileLink);
    // Only a blank link yields the recorded player. A link that is present but refused still goes
    // to openVideoLink(), which shows the message, and does not fall back on the file.
    if (opens(link, true) != Opens::recordedPlayer) {
        openVideoLink(context, link, QString::fromStdString(item.title));
        return;
    }
    // No video-site link: the class's own file plays in the recorded player.
    const QString file = plain(item.downloadLink).trimmed();
    if (file.isEmpty()) {
        UIHelper::showMessage(context, u"Url is empty"_qs);
        return;
    }
    // The file must be a full web address; a bare id, accepted for links, is no use to the
    // recorded player.
    if (!isWebAddress(QUrl(file))) {
        UIHelper::showMessage(context, u"Could not open "_qs + file);
        return;
    }
    VideoPlayerModel model;
    model.id = item.id;
    model.url = file.toStdString();
    model.title = item.title;
    // The picture is the class's thumbnail; its video link is enciphered and no picture.
    model.image = item.thumbnail;
    // The model carries the deciphered address to play, while the whole class record travels along
    // as content.
    navigate(context,
             RecordedVideoPlayerRoute{.videoModel = model,
                                      .content = CourseRecordData::fromFreeCourseRecordedData(item)});
}

// Packs the fields for the shared PDF viewer. The link is passed on as received, without the
// deciphering done for videos here. The same id and title serve both the document and its download
// group.
void FreeClassLinks::viewPdf(QWidget* context, const QString& id, const QString& title,
                             const QString& thumbnail, const std::string& ypdfLink, const QString& saveFlag) {
    PdfToOpen pdf;
    pdf.downloadGroup =
        CourseWiseDownloadData{thumbnail.toStdString(), id.toStdString(), title.toStdString()};
    pdf.title = title;
    pdf.id = id;
    pdf.link = CourseRecordData::Value(ypdfLink);
    pdf.saveFlag = saveFlag;
    openPdfViewer(context, pdf);
}

}  // namespace app
