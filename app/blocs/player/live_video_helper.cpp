/*
 * Takes a tap on a live card to the player, page or sheet that fits it. The click handler checks
 * the right to watch, asks the server for the item's details and counts the attempt. The chooser
 * then runs its tests from top to bottom, and the first match wins: live status, webinar, token
 * player, outside sites, the two sheets and last the plain live players. Most refusals end in a
 * shared exit that opens Home for a push notification and throws otherwise, so callers must expect
 * an exception.
 */
#include "app/blocs/player/live_video_helper.h"

#include <stdexcept>

#include "app/api/network_helper.h"
#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/player_router_host.h"
#include "app/blocs/player/preview_manager.h"
#include "app/blocs/player/video_qualities_choice.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_read.h"
#include "app/models/live_video_player_model.h"
#include "app/models/video_player_model.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

using Fields = ContentFields;
using Json = nlohmann::ordered_json;

// A live card's member in text form ("null" when absent).
std::string cardText(const Json& card, const char* key) { return Fields::text(json::optValue(card, key)); }

// An absent value does not equal "1", so a missing setting counts as off.
bool isOne(const std::optional<std::string>& value) { return value == std::optional<std::string>("1"); }

// The live card's preview flag: free flag "2" and not bought.
int previewOf(const CourseRecordData& details) { return details.isPreviewEnabled() ? 1 : 0; }

// Only the members that the live models below have in common. Each branch adds its own, because
// the sources of the url, the chat id and the ids differ.
LiveVideoPlayerModel baseLiveModel(const CourseRecordData& details) {
    LiveVideoPlayerModel model;
    model.id = Fields::optText(details.id);
    model.title = Fields::optText(details.title);
    model.chatStatus = Fields::optText(details.chatStatus);
    model.enablePreview = previewOf(details);
    return model;
}

QVariantMap liveArgs(const LiveVideoPlayerModel& model) {
    return {{u"liveModel"_qs, QVariant::fromValue(model)}};
}

}  // namespace

// The two ways out differ: for a push notification it returns normally after opening Home,
// otherwise it throws. Code after a call must therefore return by itself.
void LiveVideoHelper::handleExceptions(PlayerRouterHost& host, bool fromPushNotification) {
    if (fromPushNotification) {
        host.open({{u"Home"_qs, {}}, PlayerRoute::How::clearRoute});
        return;
    }
    throw std::runtime_error("Encountered unexpected error");
}

QCoro::Task<> LiveVideoHelper::videoClick(std::shared_ptr<PlayerRouterHost> host, Json card,
                                          bool folderWiseCourse, bool fromNotificationHistory,
                                          bool fromPushNotification) {
    const std::string cardId = cardText(card, "id");
    // Kept optional, so the preview check can tell a missing course from one whose text is "null".
    const std::optional<std::string> cardCourse = Fields::optText(json::optValue(card, "course_id"));
    const std::string freeFlag = cardText(card, "free_flag");
    // A bought card or free flag "1" is enough. Flag "2" on a card not bought leaves the decision
    // to the preview manager, and any other flag refuses.
    bool mayWatch = cardText(card, "is_purchased") == "1" || freeFlag == "1";
    if (!mayWatch && freeFlag == "2")
        mayWatch = PreviewManager::instance().shouldAllowPlayback(cardId, cardCourse);
    if (!mayWatch) {
        host->showMessage(FlavorConfig::instance().purchaseCourseMessage);
        // Without a push notification this throws, and the exception reaches whoever awaits the
        // click.
        handleExceptions(*host, fromPushNotification);
        co_return;
    }

    const std::string folderWise = folderWiseCourse ? "1" : "0";
    std::optional<CourseRecordData> details;
    // Closed on both paths below, before any message or route appears.
    host->showLoader();
    try {
        // Members go out in text form, so one missing from the card is sent as "null".
        NetworkHelper::Params query{{"course_id", cardText(card, "course_id")},
                                    {"video_id", cardId},
                                    {"ytflag", cardText(card, "ytFlag")},
                                    {"folder_wise_course", folderWise}};
        // The callback holds its own shared pointer, so the host stays alive for as long as the
        // callback is kept.
        const std::shared_ptr<PlayerRouterHost> asking = host;
        NetworkHelper::VerificationToken token = [asking] { return asking->verificationToken(); };
        details = co_await host->network().getVideoDetailsById(std::move(query), std::move(token));
        NetworkHelper::Params attempt{{"user_id", LocalRepo::getUserId()},
                                      {"course_id", cardText(card, "course_id")},
                                      {"live_course_id", cardId},
                                      {"ytFlag", cardText(card, "ytFlag")},
                                      {"folder_wise_course", folderWise}};
        co_await host->network().updateVideoWatchAttempts(std::move(attempt));
        host->closeLoader();
    } catch (const std::exception&) {
        host->closeLoader();
        host->showMessage(u"Please try again later."_qs);
        // The details may already be here when counting the attempt fails. Dropping them means
        // that no player opens for an uncounted attempt.
        details.reset();
    }
    if (!details) {
        handleExceptions(*host, fromPushNotification);
        co_return;
    }
    // The host is passed by reference, kept alive by this coroutine's shared pointer. The card
    // goes along because the time-shift branch takes its ids from there.
    chooseLivePlayer(*host, card, *details, folderWiseCourse, fromNotificationHistory, fromPushNotification);
}

void LiveVideoHelper::chooseLivePlayer(PlayerRouterHost& host, const Json& card,
                                       const CourseRecordData& details, bool folderWiseCourse,
                                       bool fromNotificationHistory, bool fromPushNotification) {
    // A player opened from a notification or its history takes the place of the current route
    // instead of being stacked on it.
    const bool replaceRoute = fromPushNotification || fromNotificationHistory;
    const auto how = replaceRoute ? PlayerRoute::How::replace : PlayerRoute::How::push;
    const auto open = [&](QString name, QVariantMap args) {
        host.open({{std::move(name), std::move(args)}, how});
    };
    // An absent status reads "null" and matches none of the numbers below, so an ordinary tap goes
    // on to the player tests.
    const std::string liveStatus = Fields::text(details.liveStatus);

    if (liveStatus == "0") {
        host.showMessage(u"The video is processing, & will be available soon!"_qs);
        handleExceptions(host, fromPushNotification);
        return;
    }
    // No message is shown here; without a push notification the exception is the only sign.
    if (liveStatus == "2" || liveStatus == "3") {
        handleExceptions(host, fromPushNotification);
        return;
    }
    // With 0, 2 and 3 already handled, this stops values such as "4" or "null", but only for an
    // entry of the notification history.
    if (liveStatus != "1" && fromNotificationHistory) {
        host.showMessage(u"The live session has ended or is not active."_qs);
        handleExceptions(host, fromPushNotification);
        return;
    }
    // Empty when the link is blank, so the domain tests on it simply fail.
    const QString fileLink = Fields::decipher(details.fileLink);
    if (Fields::text(details.liveType) == "6") {
        // This refusal ends with its message alone: it neither opens Home nor throws.
        if (Fields::isBlank(details.fileLink)) {
            host.showMessage(u"The live session has ended or is not active."_qs);
            return;
        }
        // Pushed whatever `how` says, so the webinar is stacked even when it comes from a
        // notification.
        host.open({{u"Webinar"_qs, {{u"url"_qs, fileLink}}}, PlayerRoute::How::push});
        return;
    }
    // A token outranks the link: an item with both a token and a Zoom link opens in the token
    // player.
    if (!Fields::isBlank(details.videoPlayerToken)) {
        LiveVideoPlayerModel model = baseLiveModel(details);
        model.courseId = Fields::optText(details.courseId);
        // Here the chat id is the deciphered link itself, while the qualities sheet below takes it
        // from the recording schedule.
        model.chatId = fileLink.toStdString();
        model.videoId = Fields::optText(details.videoId);
        model.url = fileLink.toStdString();
        model.image = Fields::optText(details.thumbnail);
        model.liveRewindEnable = "";
        model.recordingSchedule = Fields::optText(details.recordingSchedule);
        model.playerUrl = Fields::optText(details.videoPlayerUrl);
        model.playerToken = Fields::optText(details.videoPlayerToken);
        model.cookieValue = Fields::optText(details.cookieValue);
        model.cookieKey = Fields::optText(details.cookieKey);
        open(u"VexelLivePlayer"_qs, liveArgs(model));
        return;
    }
    if (!Fields::isBlank(details.fileLink) &&
        OutsideVideoSites::isLinkOf(fileLink, OutsideVideoSites::zoom)) {
        const ConfigurationHandle held = FlavorConfig::instance().remoteAppConfig;
        // Without a loaded configuration, or with the setting at anything but "1", the web view is
        // used.
        if (held && isOne(held->course.EXTERNAL_ZOOM_MEETING_ENABLED)) {
            // This route gets the meeting id and password as received, absent ones as empty texts,
            // while the web view gets them deciphered.
            open(u"ZoomHelper.openZoomMeeting"_qs,
                 {{u"meetingId"_qs, QString::fromStdString(Fields::optText(details.meetingId).value_or(""))},
                  {u"password"_qs,
                   QString::fromStdString(Fields::optText(details.meetingPassword).value_or(""))}});
        } else {
            open(u"ZoomWebViewScreen"_qs, {{u"meetingId"_qs, Fields::decipher(details.meetingId)},
                                           {u"password"_qs, Fields::decipher(details.meetingPassword)}});
        }
        return;
    }
    if (!Fields::isBlank(details.fileLink) &&
        OutsideVideoSites::isLinkOf(fileLink, OutsideVideoSites::googleMeet)) {
        open(u"MyWebView"_qs, {{u"url"_qs, fileLink}});
        return;
    }
    // Rules on the flag as received: only the JSON numbers 0 and 2 match here.
    const Json ytFlag = details.ytFlag.value_or(Json());
    // A text "0" misses this test and goes on to the rules below, which compare text forms. So
    // does a number 0 with another live type.
    if (ytFlag.is_number() && ytFlag == 0 && Fields::text(details.liveType) == "2") {
        host.showMessage(u"Live Interactive Player"_qs);
        return;
    }
    if (ytFlag.is_number() && ytFlag == 2 &&
        OutsideVideoSites::isLinkOf(fileLink, OutsideVideoSites::vimeo)) {
        open(u"MyWebView"_qs, {{u"url"_qs, fileLink}});
        return;
    }
    const std::string ytFlagText = Fields::text(details.ytFlag);
    if (ytFlagText == "1") {
        // The sheet leaves the choice of player open, so it gets two records: a live one built on
        // the file link and a recorded one built on a download link.
        LiveVideoPlayerModel site = baseLiveModel(details);
        site.courseId = Fields::optText(details.courseId);
        site.ytFlag = Fields::optText(details.ytFlag);
        site.chatId = fileLink.toStdString();
        site.videoId = Fields::optText(details.videoId);
        site.url = fileLink.toStdString();
        site.image = Fields::optText(details.thumbnail);
        site.liveRewindEnable = "";
        site.recordingSchedule = "";
        // Its url comes from the first download link alone, yet the sheet is told to show the
        // third player only when both links are usable. With "0" as the second link, `showPlayer3`
        // is false.
        const VideoPlayerModel third =
            Fields::videoModel(details, Fields::decipher(details.downloadLink).toStdString());
        host.open({{u"SelectPlayerSheet"_qs,
                    {{u"liveModel"_qs, QVariant::fromValue(site)},
                     {u"videoModel"_qs, QVariant::fromValue(third)},
                     {u"showPlayer3"_qs, !Fields::validateDownloadLinks(details)},
                     {u"replaceRoute"_qs, replaceRoute}}},
                   PlayerRoute::How::sheet});
        return;
    }
    // Other flags end here with no route and no message, for example 2 with a link outside Vimeo,
    // or an absent flag, whose text is "null". Below this line the flag is 0.
    if (ytFlagText != "0") return;

    // A list of stream links goes before the single file link, which is not looked at in this
    // case.
    if (!details.livestreamLinks.empty()) {
        LiveVideoPlayerModel model = baseLiveModel(details);
        model.courseId = Fields::optText(details.courseId);
        model.ytFlag = Fields::optText(details.ytFlag);
        model.chatId = Fields::optText(details.recordingSchedule);
        model.videoId = Fields::optText(details.videoId);
        // Left empty because the addresses travel in `liveLinks` of the choice.
        model.url = "";
        model.image = Fields::optText(details.thumbnail);
        model.liveRewindEnable = Fields::optText(details.liveRewindEnable);
        model.recordingSchedule = Fields::optText(details.recordingSchedule);
        VideoQualitiesChoice choice;
        choice.liveLinks = details.livestreamLinks;
        choice.liveModel = model;
        choice.folderWiseCourse = folderWiseCourse;
        // A sheet is opened in its own mode, so the wish to replace the route travels inside the
        // choice.
        choice.replaceRoute = replaceRoute;
        host.open({{u"VideoQualitiesPopup"_qs, {{u"choice"_qs, QVariant::fromValue(choice)}}},
                   PlayerRoute::How::sheet});
        return;
    }
    // The link as received; no stored configuration counts as time-shift playback switched off.
    const QString received = QString::fromStdString(Fields::optText(details.fileLink).value_or(""));
    const ConfigurationHandle stored = LocalRepo::getConfiguration();
    // Lower-casing lets "TimeShift" match too. The marker is sought in the link as received, but
    // the player is given the deciphered one.
    if (received.trimmed().toLower().contains(u"timeshift"_qs) && stored &&
        isOne(stored->course.LIVE_REWIND_IOS)) {
        LiveVideoPlayerModel model = baseLiveModel(details);
        // Both ids come from the tapped card here, not from the fetched details as in the branches
        // above.
        model.courseId = Fields::optText(json::optValue(card, "course_id"));
        model.videoId = Fields::optText(json::optValue(card, "id"));
        model.url = fileLink.toStdString();
        model.liveRewindEnable = Fields::optText(details.liveRewindEnable);
        model.recordingSchedule = Fields::optText(details.recordingSchedule);
        open(u"NewLivePlayer"_qs, liveArgs(model));
        return;
    }
    // The fallback for flag 0 without stream links or time-shift playback. It sets no course or
    // video id, only the shared members, the link and the recording data.
    LiveVideoPlayerModel model = baseLiveModel(details);
    model.url = fileLink.toStdString();
    model.liveRewindEnable = Fields::optText(details.liveRewindEnable);
    model.recordingSchedule = Fields::optText(details.recordingSchedule);
    // The comparison is on the text form, so a number 1 and a text "1" both choose the rewind
    // screen; an absent flag gives the plain one.
    open(Fields::text(details.liveRewindEnable) == "1" ? u"LiveRewindVideoPlayerScreen"_qs
                                                       : u"LiveVideoPlayerScreen"_qs,
         liveArgs(model));
}

}  // namespace app
