/*
 * Takes a recorded video from the tap to the screen that plays it. onVideoClick lets
 * getVideoDetails ask the disclaimer, fetch the details and record a watch attempt, then hands
 * those details to choosePlayer. There the rules are tried from top to bottom and the first match
 * ends the search, so their order decides which player wins when an item carries several kinds of
 * link. Errors thrown on the way end in onVideoClick as a log line and a message.
 */
#include "app/blocs/player/recorded_helper.h"

#include <stdexcept>

#include "app/api/custom_network_exception.h"
#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/player_router_host.h"
#include "app/blocs/player/video_qualities_choice.h"
#include "app/flavors/flavor_config.h"
#include "app/models/log_safe_text.h"
#include "app/models/recorded_video_quality_model.h"
#include "app/models/video_player_model.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

using Fields = ContentFields;

// A failure line for the client-side log: the error without any link it may carry.
QString failureLine(const char* prefix, const QString& error) {
    return QString::fromUtf8(prefix) + QString::fromStdString(withLinksHidden(error.toStdString())) +
           u"\n"_qs;
}

QVariantMap recordedArgs(const VideoPlayerModel& model, bool folderWiseCourse, const CourseRecordData& item,
                         const std::optional<AllCourseData>& course) {
    QVariantMap args{{u"videoModel"_qs, QVariant::fromValue(model)},
                     {u"folderWiseCourse"_qs, folderWiseCourse},
                     {u"content"_qs, QVariant::fromValue(item)}};
    // Without a course the key is left out altogether, so a screen reading these arguments must
    // cope with its absence.
    if (course) args.insert(u"course"_qs, QVariant::fromValue(*course));
    return args;
}

PlayerRoute qualitySheet(VideoQualitiesChoice choice) {
    return {{u"VideoQualitiesPopup"_qs, {{u"choice"_qs, QVariant::fromValue(choice)}}},
            PlayerRoute::How::sheet};
}

PlayerRoute pushed(QString name, QVariantMap args) {
    return {{std::move(name), std::move(args)}, PlayerRoute::How::push};
}

// A stream version that is a decimal number of 5 or more; an absent or blank one is no version.
bool isVexelVersion(const CourseRecordData::Value& version) {
    if (Fields::isBlank(version)) return false;
    bool ok = false;
    const double number = QString::fromStdString(Fields::text(version)).trimmed().toDouble(&ok);
    if (!ok) throw std::invalid_argument("Invalid double " + Fields::text(version));
    return number >= 5;
}

}  // namespace

QString RecordedHelper::errorText(const std::exception& error) {
    // A network error supplies its own text; others get a prefix, so a declined disclaimer reads
    // "Exception: User did not agree to the disclaimer".
    if (const auto* network = dynamic_cast<const CustomNetworkException*>(&error)) return network->text();
    return u"Exception: "_qs + QString::fromUtf8(error.what());
}

QCoro::Task<CourseRecordData> RecordedHelper::getVideoDetails(std::shared_ptr<PlayerRouterHost> host,
                                                              CourseRecordData item,
                                                              std::optional<AllCourseData> course,
                                                              bool folderWiseCourse) {
    // Asked before the loader appears and outside the try block, so a refusal has no loader to
    // close and sends no request.
    if (!co_await host->showVideoDisclaimer())
        throw std::runtime_error("User did not agree to the disclaimer");
    host->showLoader();
    try {
        const std::string folderWise = folderWiseCourse ? "1" : "0";
        NetworkHelper::Params query{{"course_id", Fields::text(item.courseId)},
                                    {"video_id", Fields::text(item.id)},
                                    {"ytflag", Fields::text(item.ytFlag)},
                                    {"folder_wise_course", folderWise}};
        if (course) {
            const std::string linked = Fields::text(course->linkedCourseId);
            // A linked course counts when its id is neither blank nor "-1"; the id and the API
            // address are then sent together.
            if (!Fields::isBlank(course->linkedCourseId) && linked != "-1") {
                query["linked_course_id"] = linked;
                query["lc_app_api_url"] = FlavorConfig::instance().baseUrlAlias.toStdString();
            }
        }
        // The callback holds its own reference to the host, so the host outlives any moment at
        // which the request asks for the token.
        const std::shared_ptr<PlayerRouterHost> asking = host;
        NetworkHelper::VerificationToken token = [asking] { return asking->verificationToken(); };
        CourseRecordData details =
            co_await host->network().getVideoDetailsById(std::move(query), std::move(token));
        NetworkHelper::Params attempt{{"user_id", LocalRepo::getUserId()},
                                      {"course_id", Fields::text(item.courseId)},
                                      {"live_course_id", Fields::text(item.id)},
                                      {"ytFlag", Fields::text(item.ytFlag)},
                                      {"folder_wise_course", folderWise}};
        // Awaited inside the try block, so a failed attempt record also discards the fetched
        // details and the video does not open.
        co_await host->network().updateVideoWatchAttempts(std::move(attempt));
        host->closeLoader();
        co_return details;
    } catch (const std::exception& error) {
        host->logFailure(failureLine("getVideoDetails error: ", errorText(error)));
        host->showMessage(errorText(error));
        host->closeLoader();
        // Passed on after the loader is closed, so that onVideoClick does not go on to choose a
        // player without details.
        throw;
    }
}

QCoro::Task<> RecordedHelper::onVideoClick(std::shared_ptr<PlayerRouterHost> host, CourseRecordData item,
                                           std::optional<AllCourseData> course, bool folderWiseCourse) {
    try {
        // The tapped item is given away here because the fetched details replace it; the course is
        // copied, since choosePlayer needs it too.
        CourseRecordData details = co_await getVideoDetails(host, std::move(item), course, folderWiseCourse);
        co_await choosePlayer(host, std::move(details), std::move(course), folderWiseCourse);
    } catch (const std::exception& error) {
        host->logFailure(failureLine("onVideoClick error: ", errorText(error)));
        host->showMessage(errorText(error));
    }
}

QCoro::Task<> RecordedHelper::choosePlayer(std::shared_ptr<PlayerRouterHost> host, CourseRecordData item,
                                           std::optional<AllCourseData> course, bool folderWiseCourse) {
    const std::string liveStatus = Fields::text(item.liveStatus);
    // Checked before the portrait question, so the student is not asked about a video that cannot
    // be opened yet.
    if (liveStatus == "0" || liveStatus == "2") {
        host->showMessage(u"TRANSCODING IN PROGRESS"_qs);
        co_return;
    }
    // Starts as landscape, which holds when the configuration is absent or does not ask. It
    // becomes empty when the student closes the question without a choice, and then nothing opens.
    std::optional<bool> playInPortrait = false;
    bool qualitiesInPlayer = false;
    if (const ConfigurationHandle configuration = LocalRepo::getConfiguration()) {
        qualitiesInPlayer =
            configuration->course.SHOW_QUALITY_DROPDOWN_IN_PLAYER == std::optional<std::string>("0");
        if (configuration->basic.SET_PORTRAIT_ON_LANDSCAPE == std::optional<std::string>("1"))
            playInPortrait = co_await host->askPlayInPortrait();
    }
    if (!playInPortrait) co_return;
    const bool portrait = *playInPortrait;

    // Filled once with what every quality sheet needs; the branches below add the download links
    // or the fetched quality links. Its model has an empty link because no quality is picked yet.
    VideoQualitiesChoice choice;
    choice.videoModel = Fields::videoModel(item, "");
    choice.folderWiseCourse = folderWiseCourse;
    choice.isPortrait = portrait;
    choice.content = item;
    choice.course = course;

    // Either a version of 5 or more or a token together with its URL is enough; a token alone is
    // not.
    const bool vexel = isVexelVersion(item.vexelVersion) ||
                       (!Fields::isBlank(item.videoPlayerToken) && !Fields::isBlank(item.videoPlayerUrl));
    if (vexel) {
        if (!item.downloadLinks.empty()) {
            choice.downloadLinks = item.downloadLinks;
            choice.isVexel = true;
            host->open(qualitySheet(std::move(choice)));
            co_return;
        }
        QVariantMap args{{u"content"_qs, QVariant::fromValue(item)},
                         {u"folderWiseCourse"_qs, folderWiseCourse}};
        if (course) args.insert(u"course"_qs, QVariant::fromValue(*course));
        host->open(pushed(u"VexelRecordedPlayer"_qs, std::move(args)));
        co_return;
    }
    // Stands ahead of the embed and media rules and ignores qualitiesInPlayer, so such an item
    // gets the sheet even when it also has an embed link.
    if (Fields::text(item.recordingType) == "3" && !item.downloadLinks.empty()) {
        choice.downloadLinks = item.downloadLinks;
        host->open(qualitySheet(std::move(choice)));
        co_return;
    }
    if (!Fields::isBlank(item.embedUrl)) {
        const auto model = Fields::videoModel(item, Fields::decipher(item.embedUrl).toStdString());
        host->open(pushed(u"WebViewPlayer"_qs, recordedArgs(model, folderWiseCourse, item, course)));
        co_return;
    }
    // A failed lookup is reported here with its own message and ends the choice; it does not fall
    // back to the download links.
    if (!Fields::isBlank(item.mediaId)) {
        bool loaderShown = false;
        try {
            host->showLoader();
            loaderShown = true;
            const QString mediaId = Fields::decipher(item.mediaId);
            std::vector<RecordedVideoQualityModel> qualities =
                co_await host->network().getMediaIDVideoQualityLinks(mediaId);
            host->closeLoader();
            choice.qualityLinks = std::move(qualities);
            host->open(qualitySheet(std::move(choice)));
        } catch (const std::exception& error) {
            if (loaderShown) host->closeLoader();
            host->logFailure(failureLine("getMediaIDVideoQualityLinks error: ", errorText(error)));
            host->showMessage(u"Unable to fetch video qualities. Please try again."_qs);
        }
        co_return;
    }
    if (!item.downloadLinks.empty()) {
        if (qualitiesInPlayer) {
            std::vector<RecordedVideoQualityModel> qualities;
            // Entries sharing a label collapse into one, which keeps its first position and takes
            // the later link.
            for (const auto& link : item.downloadLinks)
                setQuality(qualities, QString::fromStdString(link.quality),
                           Security::decrypt(QString::fromStdString(link.path)));
            // The model starts with the last entry of the list, whatever its label: for 720p
            // followed by 360p it carries the 360p link.
            const QString last = Security::decrypt(QString::fromStdString(item.downloadLinks.back().path));
            QVariantMap args =
                recordedArgs(Fields::videoModel(item, last.toStdString()), folderWiseCourse, item, course);
            args.insert(u"isPortrait"_qs, portrait);
            args.insert(u"qualities"_qs, QVariant::fromValue(qualities));
            args.insert(u"isAudio"_qs, false);
            host->open(pushed(u"RecordedVideoPlayer"_qs, std::move(args)));
            co_return;
        }
        choice.downloadLinks = item.downloadLinks;
        host->open(qualitySheet(std::move(choice)));
        co_return;
    }
    const std::string ytFlag = Fields::text(item.ytFlag);
    // The blank test comes first so that only a link with content is deciphered. If one condition
    // fails, the item falls through to the single download link below.
    if (ytFlag == "2" && !Fields::isBlank(item.fileLink) &&
        OutsideVideoSites::isLinkOf(Fields::decipher(item.fileLink), OutsideVideoSites::vimeo) &&
        Fields::validateDownloadLinks(item)) {
        const auto model = Fields::videoModel(item, Fields::decipher(item.fileLink).toStdString());
        host->open(pushed(u"WebViewPlayer"_qs, recordedArgs(model, folderWiseCourse, item, course)));
        co_return;
    }
    // Reached only without download links, embed link or media id, since each of those has already
    // returned. The player gets a bare URL and title, with a missing title passed as empty text.
    if (ytFlag == "1") {
        host->open(pushed(u"PlayerOneYoutube"_qs,
                          {{u"url"_qs, Fields::decipher(item.fileLink)},
                           {u"title"_qs, QString::fromStdString(Fields::optText(item.title).value_or(""))}}));
        co_return;
    }
    // An absent link is as empty as an empty one: nothing would play.
    if (!item.downloadLink || Fields::text(item.downloadLink).empty()) {
        host->showMessage(u"Url is empty"_qs);
        co_return;
    }
    // Last resort: one link and no "qualities" argument, unlike the in-player choice above.
    QVariantMap args =
        recordedArgs(Fields::videoModel(item, Fields::decipher(item.downloadLink).toStdString()),
                     folderWiseCourse, item, course);
    args.insert(u"isPortrait"_qs, portrait);
    args.insert(u"isAudio"_qs, false);
    host->open(pushed(u"RecordedVideoPlayer"_qs, std::move(args)));
}

}  // namespace app
