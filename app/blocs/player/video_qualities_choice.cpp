/*
 * Turns a quality choice into the sheet's rows, and a tapped row into a player route or a
 * deciphered link. Both steps test the modes in the same order (live, quality links, encrypted,
 * download), and the first one set decides. A row carries its index in the source list and
 * chooseQuality reads that list at the same index, so the two functions must change together.
 */
#include "app/blocs/player/video_qualities_choice.h"

#include <QUrl>

#include "app/api/security.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

// Content and course are left out of the map when unset, so a player finds no key rather than an
// empty value.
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

bool isMp4Url(const QString& url) {
    // Only the path is tested, so a query neither hides nor fakes the ending: a.MP4?x=1 has the
    // path a.MP4 and gives true, while a?f=b.mp4 has the path a and gives false.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid()) return false;
    return parsed.path().toLower().endsWith(u".mp4"_qs);
}

std::vector<QualityRow> qualityRows(const VideoQualitiesChoice& choice) {
    std::vector<QualityRow> rows;
    if (choice.liveModel) {
        const auto& links = choice.liveLinks.value_or(std::vector<CourseRecordedLiveStreamLink>{});
        for (std::size_t i = 0; i < links.size(); ++i) {
            const QString label = QString::fromStdString(links[i].quality);
            // The row keeps the index in the unfiltered list: for "Fast Server 1" and "720p" the
            // single row is 720p with entry 1, not 0.
            if (!label.toLower().contains(u"fast server"_qs)) rows.push_back({label, i});
        }
    } else if (choice.qualityLinks) {
        // The unsigned index is compared before it is lowered, so three links give 2, 1, 0 and an
        // empty list gives no pass.
        for (std::size_t i = choice.qualityLinks->size(); i-- > 0;)
            rows.push_back({(*choice.qualityLinks)[i].quality, i});
    } else if (choice.encryptedLinks) {
        for (std::size_t i = 0; i < choice.encryptedLinks->size(); ++i)
            rows.push_back({QString::fromStdString((*choice.encryptedLinks)[i].quality), i});
    } else if (choice.downloadLinks) {
        for (std::size_t i = 0; i < choice.downloadLinks->size(); ++i)
            rows.push_back({QString::fromStdString((*choice.downloadLinks)[i].quality), i});
    }
    return rows;
}

QualityOutcome chooseQuality(const VideoQualitiesChoice& choice, std::size_t entry) {
    if (choice.liveModel) {
        // value() and at() throw when the live list is unset or the entry is out of range.
        // qualityRows treats an unset list as empty, so its rows do not lead there.
        const QString link =
            Security::decrypt(QString::fromStdString(choice.liveLinks.value().at(entry).path));
        const QVariantMap args{
            {u"liveModel"_qs, QVariant::fromValue(choice.liveModel->copyWith(link.toStdString()))}};
        const auto how = choice.replaceRoute ? PlayerRoute::How::replace : PlayerRoute::How::push;
        // Tested before the rewind flag, so an allowed time-shifted link opens the new player even
        // when liveRewindEnable is "1".
        if (opensTimeShifted(link)) return PlayerRoute{{u"NewLivePlayer"_qs, args}, how};
        if (choice.liveModel->liveRewindEnable == std::optional<std::string>("1"))
            return PlayerRoute{{u"LiveRewindVideoPlayerScreen"_qs, args}, PlayerRoute::How::push};
        return PlayerRoute{{u"LiveVideoPlayerScreen"_qs, args}, how};
    }
    const VideoPlayerModel model = choice.videoModel.value_or(VideoPlayerModel{});
    if (choice.qualityLinks) {
        std::vector<RecordedVideoQualityModel> qualities;
        for (const auto& quality : *choice.qualityLinks) setQuality(qualities, quality.quality, quality.link);
        return recordedPlayer(choice, model.copyWith(choice.qualityLinks->at(entry).link.toStdString()),
                              qualities);
    }
    if (choice.encryptedLinks)
        return Security::decrypt(QString::fromStdString(choice.encryptedLinks->at(entry).path));
    const auto& links = choice.downloadLinks.value();
    const QString link = Security::decrypt(QString::fromStdString(links.at(entry).path));
    const VideoPlayerModel picked = model.copyWith(link.toStdString());
    // The test needs the deciphered link. An MP4 falls through to the recorded player even with
    // isVexel set.
    if (choice.isVexel && !isMp4Url(link)) {
        QVariantMap args = playerArgs(choice, picked);
        args.insert(u"isDownloaded"_qs, false);
        return PlayerRoute{{u"TSPLayer"_qs, args}, PlayerRoute::How::push};
    }
    std::vector<RecordedVideoQualityModel> qualities;
    // The player gets the whole list next to the picked link, so every path is deciphered here,
    // the picked one included.
    for (const auto& download : links)
        setQuality(qualities, QString::fromStdString(download.quality),
                   Security::decrypt(QString::fromStdString(download.path)));
    return recordedPlayer(choice, picked, qualities);
}

}  // namespace app
