/*
 * Checks the player's records and the small text rules around them, without a screen or a server.
 * Literal values go into the models, the reply reader, the playlist reader and the link checks,
 * and the results are compared with fixed expectations. Two tests run a table of cases in which a
 * marker, -1 or an empty list, means that the reader must throw. The text forms are compared in
 * full, so a changed field name or order fails here too.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/api/network_helper.h"
#include "app/blocs/player/video_qualities_choice.h"
#include "app/models/json_read_error.h"
#include "app/models/live_video_player_model.h"
#include "app/models/log_safe_text.h"
#include "app/models/player_action_type.h"
#include "app/models/recorded_video_quality_model.h"
#include "app/models/video_player_model.h"
#include "app/models/video_restriction_response_model.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

TEST(PlayerRecords, CopyWithReplacesOnlyTheLinkAndTextFormsHideLinks) {
    VideoPlayerModel model;
    model.id = "501";
    model.title = "Lecture";
    model.url = "https://cdn.example/a.mp4";
    // An empty string is a real replacement and not a request to keep the old link.
    const VideoPlayerModel copy = model.copyWith("");
    EXPECT_EQ(copy.url, std::optional<std::string>(""));
    // Putting the old link back must give an equal record, which shows that the first copy lost no
    // other field.
    EXPECT_EQ(copy.copyWith(*model.url), model) << "every other field is kept";
    EXPECT_EQ(model.toString(),
              "VideoPlayerModel{id: 501, courseId: null, ytFlag: null, chatId: null, videoId: null, "
              "url: <link hidden>, title: Lecture, image: null}");

    LiveVideoPlayerModel live;
    live.videoId = "v9";
    live.chatId = "https://stream.example/live";  // a deciphered link stands here for Vexel classes
    live.chatStatus = "1";
    live.enablePreview = 1;
    // The token is set so that the full comparison below fails if the text form ever prints it.
    live.playerToken = "secret-token";
    EXPECT_EQ(live.copyWith("x").url, std::optional<std::string>("x"));
    EXPECT_EQ(
        live.toString(),
        "LiveVideoPlayerModel{id: null, courseId: null, ytFlag: null, chatId: <link hidden>, videoId: v9, "
        "url: null, title: null, image: null, liveRewindEnable: null, recordingSchedule: null , "
        "chatStatus: 1, videoId: v9, enablePreview: 1}");
}

TEST(PlayerRecords, LogLinesNeverCarryALink) {
    // The link ends at the comma, not at the question mark, so the token in its query goes too
    // while ", retry" stays.
    EXPECT_EQ(withLinksHidden("failed at https://cdn.example/v.m3u8?token=abc, retry"),
              "failed at <link hidden>, retry");
    EXPECT_EQ(withLinksHidden("no link here"), "no link here");
}

TEST(PlayerRecords, ActionAndSummaryNames) {
    EXPECT_EQ(playerActionLabel(PlayerActionType::markAsInComplete), "Mark as incomplete");
    EXPECT_EQ(playerActionLabel(PlayerActionType::viewPdf), "View PDF");
    EXPECT_EQ(toString(PlayerActionType::downloadVideo), "PlayerActionType.downloadVideo");
    EXPECT_EQ(toString(AiSummaryType::pdf), "AiSummaryType.pdf");
}

TEST(PlayerRecords, TheViewLimitReplyReadsStrictlyButViewsLeniently) {
    struct Case {
        const char* reply;
        std::int64_t views;  // -1: the reply does not read
    };
    // Views may be the text "3" or the number 4, and both "abc" and a missing value read as 0. The
    // rest is strict: a status sent as text, a missing message or a missing time_left makes the
    // whole reply fail.
    const Case cases[] = {
        {R"({"status":200,"message":"ok","data":{"time_left":"10","video_views_left":"3"}})", 3},
        {R"({"status":200,"message":"ok","data":{"time_left":"10","video_views_left":4}})", 4},
        {R"({"status":200,"message":"ok","data":{"time_left":"10","video_views_left":"abc"}})", 0},
        {R"({"status":200,"message":"ok","data":{"time_left":"10"}})", 0},
        {R"({"status":"1","message":"ok","data":{"time_left":"10","video_views_left":3}})", -1},
        {R"({"status":200,"data":{"time_left":"10","video_views_left":3}})", -1},
        {R"({"status":200,"message":"ok","data":{"video_views_left":3}})", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const Json reply = Json::parse(c.reply);
        if (c.views < 0) {
            // These replies are valid JSON, so parse succeeds above and it is the model that
            // refuses them.
            EXPECT_THROW(VideoRestrictionResponseModel::fromJson(reply), JsonReadError);
            continue;
        }
        const auto model = VideoRestrictionResponseModel::fromJson(reply);
        EXPECT_EQ(model.data.videoViewsLeft, c.views);
        // Writing a model out and reading it again must give an equal one, also where the views
        // fell back to 0.
        EXPECT_EQ(VideoRestrictionResponseModel::fromJson(model.toJson()), model);
    }
}

TEST(PlayerRecords, MasterPlaylistLinksAreLabelledFromTheLast) {
    // Builds one playlist entry whose attribute line ends in NONE, with the link on the line after
    // it.
    const auto entry = [](const std::string& link) {
        return "#EXT-X-STREAM-INF:BANDWIDTH=1,CLOSED-CAPTIONS=NONE\n" + link + "\n";
    };
    const auto playlist = [&](std::vector<std::string> links) {
        std::string text = "#EXTM3U\n";
        for (const auto& link : links) text += entry(link);
        return text;
    };
    const auto labels = [](const std::vector<RecordedVideoQualityModel>& qualities) {
        std::vector<std::string> out;
        for (const auto& q : qualities) out.push_back((q.quality + u'=' + q.link).toStdString());
        return out;
    };
    struct Case {
        const char* name;
        std::vector<std::string> links;
        std::vector<std::string> expected;  // empty: the playlist fails
    };
    // Labels are dealt out from the last link backwards, and the results come in that order: with
    // three links the third is Audio, the second 144p and the first 240p. A link seen before takes
    // the label it already has and uses up no new one. Six labels appear here, so seven links pass
    // when two are equal and throw when all are distinct.
    const Case cases[] = {
        {"three",
         {"https://c/1", "https://c/2", "https://c/3"},
         {"Audio=https://c/3", "144p=https://c/2", "240p=https://c/1"}},
        {"a repeated link keeps its first label",
         {"https://c/1", "https://c/2", "https://c/1"},
         {"Audio=https://c/1", "144p=https://c/2", "Audio=https://c/1"}},
        {"six distinct",
         {"https://c/1", "https://c/2", "https://c/3", "https://c/4", "https://c/5", "https://c/6"},
         {"Audio=https://c/6", "144p=https://c/5", "240p=https://c/4", "360p=https://c/3", "480p=https://c/2",
          "720p=https://c/1"}},
        {"seven whose first and last are equal",
         {"https://c/a", "https://c/2", "https://c/3", "https://c/4", "https://c/5", "https://c/6",
          "https://c/a"},
         {"Audio=https://c/a", "144p=https://c/6", "240p=https://c/5", "360p=https://c/4", "480p=https://c/3",
          "720p=https://c/2", "Audio=https://c/a"}},
        {"seven distinct fail",
         {"https://c/1", "https://c/2", "https://c/3", "https://c/4", "https://c/5", "https://c/6",
          "https://c/7"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected.empty()) {
            EXPECT_THROW(NetworkHelper::mediaQualityLinks(playlist(c.links)), std::out_of_range);
            continue;
        }
        EXPECT_EQ(labels(NetworkHelper::mediaQualityLinks(playlist(c.links))), c.expected);
    }
    // A link at the very start of a piece is taken whole.
    EXPECT_EQ(labels(NetworkHelper::mediaQualityLinks("NONE#https://c/x")),
              std::vector<std::string>{"Audio=https://c/x"});
}

TEST(PlayerRecords, Mp4LinksAreToldByTheirPathInAnyCase) {
    EXPECT_TRUE(isMp4Url(u"https://cdn.example/v/LECTURE.MP4?sig=1"_qs));
    EXPECT_TRUE(isMp4Url(u"https://cdn.example/a.mp4"_qs));
    EXPECT_FALSE(isMp4Url(u"https://cdn.example/a.m3u8?f=x.mp4"_qs));
    EXPECT_FALSE(isMp4Url(u"http://[broken/a.mp4"_qs));
}

}  // namespace
}  // namespace app
