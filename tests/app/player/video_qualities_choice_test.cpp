/*
 * Checks how a set of links becomes the rows of a quality list, and how a pick turns into an
 * outcome: a player route to push or replace, or just a plain link. The tests fill a
 * VideoQualitiesChoice directly, and which link list is set decides the mode. A pick is given as
 * the position in the original list, not as the row on screen, so hidden or reordered rows do not
 * shift it.
 */
#include <gtest/gtest.h>

#include "app/blocs/player/video_qualities_choice.h"
#include "tests/app/player/player_fixture.h"

namespace app::player_test {
namespace {

// Keeps the order of the rows, so a comparison checks both which rows show and how they are
// sorted.
std::vector<QString> labels(const VideoQualitiesChoice& choice) {
    std::vector<QString> out;
    for (const auto& row : qualityRows(choice)) out.push_back(row.label);
    return out;
}

// Another kind of outcome is reported as a failure, and an empty route is returned so that the
// test goes on instead of throwing from std::get.
PlayerRoute routeOf(const QualityOutcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<PlayerRoute>(outcome));
    return std::holds_alternative<PlayerRoute>(outcome) ? std::get<PlayerRoute>(outcome) : PlayerRoute{};
}

class VideoQualitiesChoiceTest : public PlayerTest {
protected:
    // A recorded video with no link list yet; each test selects its mode by filling in one of
    // them.
    VideoQualitiesChoice recorded() const {
        VideoQualitiesChoice choice;
        VideoPlayerModel model;
        model.id = "501";
        model.url = "";
        choice.videoModel = model;
        choice.content = CourseRecordData{};
        return choice;
    }
};

TEST_F(VideoQualitiesChoiceTest, TheFourModesShowTheirRows) {
    // Both live and download links are set, to show which of them takes precedence.
    VideoQualitiesChoice live;
    live.liveModel = LiveVideoPlayerModel{};
    live.liveLinks = {{"FAST SERVER 1", enc(u"https://s/1"_qs)}, {"Main", enc(u"https://s/2"_qs)}};
    live.downloadLinks = std::vector<CourseRecordedDownloadLink>{{"", "720p", std::nullopt, "x"}};
    EXPECT_EQ(labels(live), std::vector<QString>{u"Main"_qs})
        << "live links win; fast-server rows are hidden";
    // Main is row 0 on screen but keeps entry 1, its place in the full list, because the hidden
    // fast-server link still counts.
    EXPECT_EQ(qualityRows(live)[0].entry, 1u);

    VideoQualitiesChoice media = recorded();
    media.qualityLinks = std::vector<RecordedVideoQualityModel>{
        {u"Audio"_qs, u"https://m/a"_qs}, {u"144p"_qs, u"https://m/1"_qs}, {u"240p"_qs, u"https://m/2"_qs}};
    // The highest quality comes first and audio last, the reverse of the order in which the links
    // were given.
    EXPECT_EQ(labels(media), (std::vector<QString>{u"240p"_qs, u"144p"_qs, u"Audio"_qs}));

    VideoQualitiesChoice download = recorded();
    download.encryptedLinks =
        std::vector<CourseRecordedEncryptedLink>{{"k", "480p", enc(u"https://d/480.mp4"_qs)}};
    EXPECT_EQ(labels(download), std::vector<QString>{u"480p"_qs});
    // With encrypted links the outcome holds a string and no route, so the caller gets the
    // decrypted link back instead of a player to open.
    EXPECT_EQ(std::get<QString>(chooseQuality(download, 0)), u"https://d/480.mp4"_qs)
        << "closes with the plain link";
}

TEST_F(VideoQualitiesChoiceTest, APickOpensThePlayerItsModeNames) {
    VideoQualitiesChoice choice = recorded();
    choice.isPortrait = true;
    choice.downloadLinks =
        std::vector<CourseRecordedDownloadLink>{{"", "360p", std::nullopt, enc(u"https://d/a.m3u8"_qs)},
                                                {"", "360p", std::nullopt, enc(u"https://d/LECTURE.MP4"_qs)},
                                                {"", "720p", std::nullopt, enc(u"https://d/c.m3u8"_qs)}};

    // Not Vexel: the recorded player with the whole map, the later equal label winning.
    PlayerRoute route = routeOf(chooseQuality(choice, 0));
    EXPECT_EQ(route.target.name, u"RecordedVideoPlayer"_qs);
    // The url comes from the picked entry itself and not from the map: entry 0 gives a.m3u8
    // although the map holds LECTURE.MP4 for the same 360p label.
    EXPECT_EQ(route.target.args.value(u"videoModel"_qs).value<VideoPlayerModel>().url,
              std::optional<std::string>("https://d/a.m3u8"));
    const auto map = route.target.args.value(u"qualities"_qs).value<std::vector<RecordedVideoQualityModel>>();
    // Three links with two distinct labels leave two map entries.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].link, u"https://d/LECTURE.MP4"_qs);
    EXPECT_TRUE(route.target.args.value(u"isPortrait"_qs).toBool());

    // Vexel: a stream goes to the native player, an MP4 file (any case) to the recorded player.
    choice.isVexel = true;
    route = routeOf(chooseQuality(choice, 2));
    EXPECT_EQ(route.target.name, u"TSPLayer"_qs);
    EXPECT_FALSE(route.target.args.value(u"isDownloaded"_qs).toBool());
    EXPECT_EQ(routeOf(chooseQuality(choice, 1)).target.name, u"RecordedVideoPlayer"_qs);

    // Media-id qualities: the picked link, the map over all of them.
    VideoQualitiesChoice media = recorded();
    media.qualityLinks = std::vector<RecordedVideoQualityModel>{{u"Audio"_qs, u"https://m/a"_qs},
                                                                {u"144p"_qs, u"https://m/1"_qs}};
    // Entry 1 is 144p. Read as a row number it would have meant Audio, since the rows show 144p
    // first.
    route = routeOf(chooseQuality(media, 1));
    EXPECT_EQ(route.target.args.value(u"videoModel"_qs).value<VideoPlayerModel>().url,
              std::optional<std::string>("https://m/1"));
    EXPECT_EQ(route.target.args.value(u"qualities"_qs).value<std::vector<RecordedVideoQualityModel>>().size(),
              2u);
}

TEST_F(VideoQualitiesChoiceTest, LiveLinksReplaceOrPushAsTheirPlayerWants) {
    VideoQualitiesChoice live;
    LiveVideoPlayerModel model;
    model.liveRewindEnable = "1";
    live.liveModel = model;
    live.replaceRoute = true;  // opened from a push notification
    live.liveLinks = {{"Plain", enc(u"https://s/plain"_qs)}, {"Shifted", enc(u"https://s/TimeShift/1"_qs)}};

    PlayerRoute route = routeOf(chooseQuality(live, 0));
    // The whole route is compared, arguments included, so the model must carry the decrypted link.
    // The push holds even though replaceRoute is set.
    EXPECT_EQ(route,
              (PlayerRoute{{u"LiveRewindVideoPlayerScreen"_qs,
                            {{u"liveModel"_qs, QVariant::fromValue(model.copyWith("https://s/plain"))}}},
                           PlayerRoute::How::push}))
        << "the rewind screen is always pushed";

    // No stored configuration: a time-shifted link is no reason for the new live player.
    EXPECT_EQ(routeOf(chooseQuality(live, 1)).target.name, u"LiveRewindVideoPlayerScreen"_qs);
    // The same link is picked before and after this call, so the stored configuration alone
    // accounts for the change of player.
    configure({{"LIVE_REWIND_IOS", "1"}});
    route = routeOf(chooseQuality(live, 1));
    EXPECT_EQ(route.target.name, u"NewLivePlayer"_qs);
    EXPECT_EQ(route.how, PlayerRoute::How::replace);

    model.liveRewindEnable = "0";
    // The choice holds its own copy of the model, so the changed flag has to be assigned again.
    live.liveModel = model;
    route = routeOf(chooseQuality(live, 0));
    EXPECT_EQ(route.target.name, u"LiveVideoPlayerScreen"_qs);
    EXPECT_EQ(route.how, PlayerRoute::How::replace);
    // For the ordinary live screen replaceRoute alone decides: the same pick replaced the route
    // above and is pushed now.
    live.replaceRoute = false;
    EXPECT_EQ(routeOf(chooseQuality(live, 0)).how, PlayerRoute::How::push);
}

}  // namespace
}  // namespace app::player_test
