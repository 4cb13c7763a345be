/*
 * Turns what a study-material card holds into a route for the viewer, the purchase flow, the web
 * page or the player, and hands it to navigate() with the card's widget as context. Links for the
 * outside browser and audio links are checked first, and one that fails the check ends in a
 * message with nothing opened.
 */
#include "app/screens/study_material/study_material_routes.h"

#include <QUrl>

#include "app/blocs/course/course_content_steps.h"
#include "app/helpers/ui_helper.h"
#include "app/models/audio_data.h"
#include "app/models/course_record_data.h"
#include "app/models/video_player_model.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "app/screens/routes/web_routes.h"

namespace app {

void StudyMaterialRoutes::openPdf(QWidget* context, const Pdf& pdf) {
    // The group's type is fixed, while its name comes from the card and may be empty.
    navigate(context, MyPDFViewerRoute{.group = CourseWiseDownloadData{.type = "others",
                                                                       .name = pdf.groupName.toStdString()},
                                       .title = pdf.title,
                                       .id = pdf.id,
                                       .url = pdf.url,
                                       .saveFlag = pdf.saveFlag,
                                       .imageLink = QString(),
                                       .summaryLink = pdf.summaryLink});
}

void StudyMaterialRoutes::purchase(QWidget* context, const CommonPaymentModel& model) {
    navigate(context, HandlePurchaseRoute{.model = model});
}

void StudyMaterialRoutes::openWebPage(QWidget* context, const QString& url) {
    navigate(context, MyWebViewRoute{.url = url, .showAppBar = true, .horizontalPadding = 0.0});
}

void StudyMaterialRoutes::openOutside(QWidget* context, const QString& url) {
    const QString scheme = QUrl(url.trimmed()).scheme().toLower();
    if (scheme != u"http"_qs && scheme != u"https"_qs) {
        UIHelper::showMessage(context, u"Could not open "_qs + url);
        return;
    }
    UIHelper::openLinks(context, url.trimmed());
}

// A missing link goes into decipher() as no value, so both cases meet in the one emptiness check
// below. The audio plays through the recorded-video route, with isAudio set to tell the two apart.
void StudyMaterialRoutes::playAudio(QWidget* context, const AudioData& audio) {
    // A link that does not decipher is as empty as a missing one: nothing would play.
    const QString link = CourseContentSteps::decipher(
        audio.downloadLink ? CourseRecordData::Value(*audio.downloadLink) : std::nullopt);
    if (link.trimmed().isEmpty()) {
        UIHelper::showMessage(context, u"Url is empty"_qs);
        return;
    }
    VideoPlayerModel model;
    model.id = audio.id;
    model.url = link.toStdString();
    model.title = audio.title;
    navigate(context,
             RecordedVideoPlayerRoute{
                 .videoModel = model, .content = CourseRecordData::fromAudioData(audio), .isAudio = true});
}

}  // namespace app
