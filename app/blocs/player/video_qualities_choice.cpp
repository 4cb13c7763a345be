#include "app/blocs/player/video_qualities_choice.h"

#include <QUrl>

#include "app/api/security.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

QVariantMap playerArgs(const VideoQualitiesChoice& choice, const VideoPlayerModel& model) {
    QVariantMap args{{u"videoModel"_qs, QVariant::fromValue(model)},
                     {u"folderWiseCourse"_qs, choice.folderWiseCourse}};
    if (choice.content) args.insert(u"content"_qs, QVariant::fromValue(*choice.content));
    if (choice.course) args.insert(u"course"_qs, QVariant::fromValue(*choice.course));
    return args;
}

PlayerRoute recordedPlayer(const VideoQualitiesChoice& choice, const VideoPlayerModel& model,
                           const std::vector<RecordedVideoQualityModel>& qualities) {
    QVariantMap args = playerArgs(choice, model);
    args.insert(u"isPortrait"_qs, choice.isPortrait);
    args.insert(u"qualities"_qs, QVariant::fromValue(qualities));
    args.insert(u"isAudio"_qs, false);
    return {{u"RecordedVideoPlayer"_qs, args}, PlayerRoute::How::push};
}

// The new live player takes time-shifted links only when the stored configuration allows it; no
// stored configuration counts as not allowed.
bool opensTimeShifted(const QString& link) {
    if (!link.trimmed().toLower().contains(u"timeshift"_qs)) return false;
    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    return configuration && configuration->course.LIVE_REWIND_IOS == std::optional<std::string>("1");
}

}  // namespace

bool VideoQualitiesChoice::isMp4Url(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid()) return false;
    return parsed.path().toLower().endsWith(u".mp4"_qs);
}

std::vector<VideoQualitiesChoice::Row> VideoQualitiesChoice::rows() const {
    std::vector<Row> rows;
    if (liveModel) {
        const auto& links = liveLinks.value_or(std::vector<CourseRecordedLiveStreamLink>{});
        for (std::size_t i = 0; i < links.size(); ++i) {
            const QString label = QString::fromStdString(links[i].quality);
            if (!label.toLower().contains(u"fast server"_qs)) rows.push_back({label, i});
        }
    } else if (qualityLinks) {
        for (std::size_t i = qualityLinks->size(); i-- > 0;) rows.push_back({(*qualityLinks)[i].quality, i});
    } else if (encryptedLinks) {
        for (std::size_t i = 0; i < encryptedLinks->size(); ++i)
            rows.push_back({QString::fromStdString((*encryptedLinks)[i].quality), i});
    } else if (downloadLinks) {
        for (std::size_t i = 0; i < downloadLinks->size(); ++i)
            rows.push_back({QString::fromStdString((*downloadLinks)[i].quality), i});
    }
    return rows;
}

VideoQualitiesChoice::Outcome VideoQualitiesChoice::choose(std::size_t entry) const {
    if (liveModel) {
        const QString link = Security::decrypt(QString::fromStdString(liveLinks.value().at(entry).path));
        const QVariantMap args{
            {u"liveModel"_qs, QVariant::fromValue(liveModel->copyWith(link.toStdString()))}};
        const auto how = replaceRoute ? PlayerRoute::How::replace : PlayerRoute::How::push;
        if (opensTimeShifted(link)) return PlayerRoute{{u"NewLivePlayer"_qs, args}, how};
        if (liveModel->liveRewindEnable == std::optional<std::string>("1"))
            return PlayerRoute{{u"LiveRewindVideoPlayerScreen"_qs, args}, PlayerRoute::How::push};
        return PlayerRoute{{u"LiveVideoPlayerScreen"_qs, args}, how};
    }
    const VideoPlayerModel model = videoModel.value_or(VideoPlayerModel{});
    if (qualityLinks) {
        std::vector<RecordedVideoQualityModel> qualities;
        for (const auto& quality : *qualityLinks) setQuality(qualities, quality.quality, quality.link);
        return recordedPlayer(*this, model.copyWith(qualityLinks->at(entry).link.toStdString()), qualities);
    }
    if (encryptedLinks) return Security::decrypt(QString::fromStdString(encryptedLinks->at(entry).path));
    const auto& links = downloadLinks.value();
    const QString link = Security::decrypt(QString::fromStdString(links.at(entry).path));
    const VideoPlayerModel picked = model.copyWith(link.toStdString());
    if (isVexel && !isMp4Url(link)) {
        QVariantMap args = playerArgs(*this, picked);
        args.insert(u"isDownloaded"_qs, false);
        return PlayerRoute{{u"TSPLayer"_qs, args}, PlayerRoute::How::push};
    }
    std::vector<RecordedVideoQualityModel> qualities;
    for (const auto& download : links)
        setQuality(qualities, QString::fromStdString(download.quality),
                   Security::decrypt(QString::fromStdString(download.path)));
    return recordedPlayer(*this, picked, qualities);
}

}  // namespace app
