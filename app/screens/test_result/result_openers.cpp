#include "app/screens/test_result/result_openers.h"

#include <QVariantMap>

#include "app/models/download_object.h"
#include "app/models/video_player_model.h"
#include "app/screens/screen_registry.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/video_player_routes.h"

namespace app::result_openers {

void openPdf(QWidget* context, const QString& link, const QString& title, const QString& id,
             const std::optional<QString>& saveFlag, bool othersGroup) {
    QVariantMap args{{u"title"_qs, title}, {u"id"_qs, id}, {u"url"_qs, link}};
    if (othersGroup) args.insert(u"group"_qs, QVariant::fromValue(CourseWiseDownloadData::others()));
    if (saveFlag) args.insert(u"saveFlag"_qs, *saveFlag);
    ScreenRegistry::open(context, u"MyPDFViewer"_qs, args);
}

void openVideo(QWidget* context, const QString& link) {
    navigate(context, GeneralVideoPlayerRoute{.url = link, .showAppBar = true});
}

void openRecordedVideo(QWidget* context, const QString& id, const QString& link, const QString& title) {
    VideoPlayerModel video;
    video.id = id.toStdString();
    video.url = link.toStdString();
    video.title = title.toStdString();
    navigate(context, RecordedVideoPlayerRoute{.videoModel = video});
}

}  // namespace app::result_openers
