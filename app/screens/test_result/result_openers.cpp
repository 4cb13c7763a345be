/*
 * Translates a link and its details into the matching route and hands it to navigate, with the
 * calling widget as context. Callers therefore need not know the route types.
 */
#include "app/screens/test_result/result_openers.h"

#include <QVariantMap>

#include "app/models/download_object.h"
#include "app/models/video_player_model.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "app/screens/routes/video_player_routes.h"

namespace app::result_openers {

// With othersGroup false the group stays unset rather than empty. The saveFlag optional is
// forwarded as it came, so an unset flag and an empty one remain distinct.
void openPdf(QWidget* context, const QString& link, const QString& title, const QString& id,
             const std::optional<QString>& saveFlag, bool othersGroup) {
    navigate(context, MyPDFViewerRoute{.group = othersGroup ? std::optional(CourseWiseDownloadData::others())
                                                            : std::nullopt,
                                       .title = title,
                                       .id = id,
                                       .url = link,
                                       .saveFlag = saveFlag});
}

void openVideo(QWidget* context, const QString& link) {
    navigate(context, GeneralVideoPlayerRoute{.url = link, .showAppBar = true});
}

// Fills only id, url and title; the model's other fields keep their defaults. The model stores
// std::string, hence the conversions to UTF-8.
void openRecordedVideo(QWidget* context, const QString& id, const QString& link, const QString& title) {
    VideoPlayerModel video;
    video.id = id.toStdString();
    video.url = link.toStdString();
    video.title = title.toStdString();
    navigate(context, RecordedVideoPlayerRoute{.videoModel = video});
}

}  // namespace app::result_openers
