/*
 * Drives a click on a recorded lecture through to the screen that opens, and checks the route, the
 * messages and the requests it leaves behind. The click helper sets the server's details answer,
 * then awaits the handler, which decides from that answer and reports to a recording host. Routes,
 * messages, loader calls and failures pile up in the host, so each further click within a test
 * gets a fresh one. Configuration and server routes are not reset with it and carry over. The last
 * test replaces the hand-made answers with the sandbox's own data.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/recorded_helper.h"
#include "app/blocs/player/video_qualities_choice.h"
#include "app/models/video_player_model.h"
#include "tests/app/player/player_fixture.h"
#include "tools/sandbox/field_cipher.h"

namespace app::player_test {
namespace {

using Config = std::vector<std::pair<std::string, std::string>>;

// Builds a record with no playable link. The keys in extra are added or replace the defaults, so a
// case names only what sets it apart; item({}) by itself ends in "Url is empty".
Json item(Json extra) {
    Json base = {{"id", "501"},
                 {"course_id", "31"},
                 {"Title", "Lecture 1"},
                 {"thumbnail", "t.png"},
                 {"video_id", "v501"},
                 {"ytFlag", 0},
                 {"recording_schedule", "chat9"},
                 {"live_status", "1"},
                 {"vexel_version", "1"},
                 {"livestream_links", Json::array()},
                 {"download_links", Json::array()},
                 {"links", Json::array()},
                 {"low_latency_enabled", false}};
    for (auto& [key, value] : extra.items()) base[key] = value;
    return base;
}

// Enciphers each path and keeps the order and any repeated quality, because the result is a list
// and not an object; the case with 360p twice depends on that.
Json links(std::vector<std::pair<std::string, std::string>> pairs) {
    Json list = Json::array();
    for (const auto& [quality, path] : pairs)
        list.push_back({{"bitrate", ""}, {"quality", quality}, {"path", enc(QString::fromStdString(path))}});
    return list;
}

// A route without this argument gives a default-built choice rather than an error, so the route's
// name is checked as well.
VideoQualitiesChoice choiceOf(const PlayerRoute& route) {
    return route.target.args.value(u"choice"_qs).value<VideoQualitiesChoice>();
}
// Gives "?" for a model with no url, which keeps that case apart from a url that is present but
// empty.
QString urlOf(const PlayerRoute& route) {
    return QString::fromStdString(
        route.target.args.value(u"videoModel"_qs).value<VideoPlayerModel>().url.value_or("?"));
}

class RecordedHelperTest : public PlayerTest {
protected:
    // Puts the shape under test in the details answer while the clicked record stays the plain
    // item, so what opens is decided by the fetched details and not by the list entry.
    void click(const Json& shape, std::optional<AllCourseData> course = std::nullopt,
               bool folderWise = false) {
        answerDetails(shape);
        testing_support::await(RecordedHelper::onVideoClick(host, CourseRecordData::fromJson(item({})),
                                                            std::move(course), folderWise));
    }
};

// Item shape → what opens (or the message), over every rule in order.
TEST_F(RecordedHelperTest, EachShapeOpensItsPlayerOrSaysWhy) {
    // One row of the table: a details answer and configuration go in, a route or a message comes
    // out. When course and basic are both empty, no configuration is stored at all. The message is
    // compared only when opens is null, and an empty check is skipped.
    struct Case {
        const char* name;
        Json shape;
        Config course;
        Config basic;
        const char* opens;  // route name, or null for "nothing opens"
        const char* message;
        std::function<void(const PlayerRoute&)> check;
    };
    const Json vexelToken = {{"video_player_token", "tok"}, {"video_player_url", "https://player.example/"}};
    // Rows that match more than one rule pin the order: transcoding wins over links, version 5.0
    // wins over an embed url, and recording type 3 goes to the embed url when it has no links.
    // Version, recording type and ytFlag appear both as text and as numbers because either form
    // must be read.
    const Case cases[] = {
        {"transcoding, even with links",
         item({{"live_status", "2"}, {"download_links", links({{"360p", "https://v/a.mp4"}})}}),
         {},
         {},
         nullptr,
         "TRANSCODING IN PROGRESS",
         {}},
        {"version 5.0 without links, embed url too",
         item({{"vexel_version", "5.0"}, {"embed_url", enc(u"https://e.example"_qs)}}),
         {},
         {},
         "VexelRecordedPlayer",
         nullptr,
         {}},
        {"version 5 with links: the sheet in Vexel mode",
         item({{"vexel_version", 5}, {"download_links", links({{"720p", "https://v/a.m3u8"}})}}),
         {},
         {},
         "VideoQualitiesPopup",
         nullptr,
         [](const PlayerRoute& r) {
             EXPECT_TRUE(choiceOf(r).isVexel);
             EXPECT_EQ(r.how, PlayerRoute::How::sheet);
             // No stream is chosen yet: the model travels with an empty url, not a missing one.
             EXPECT_EQ(choiceOf(r).videoModel->url, std::optional<std::string>(""));
         }},
        {"token and player page", item(vexelToken), {}, {}, "VexelRecordedPlayer", nullptr, {}},
        {"recording type 3 with links",
         item({{"recording_type", "3"}, {"download_links", links({{"360p", "https://v/a.mp4"}})}}),
         {{"SHOW_QUALITY_DROPDOWN_IN_PLAYER", "0"}},
         {},
         "VideoQualitiesPopup",
         nullptr,
         [](const PlayerRoute& r) { EXPECT_FALSE(choiceOf(r).isVexel); }},
        {"recording type 3 without links falls to the embed url",
         item({{"recording_type", 3}, {"embed_url", enc(u"https://e.example/v"_qs)}}),
         {},
         {},
         "WebViewPlayer",
         nullptr,
         [](const PlayerRoute& r) { EXPECT_EQ(urlOf(r), u"https://e.example/v"_qs); }},
        {"media id",
         item({{"media_id", enc(u"m-77"_qs)}}),
         {},
         {},
         "VideoQualitiesPopup",
         nullptr,
         [](const PlayerRoute& r) {
             const auto qualities = choiceOf(r).qualityLinks.value();
             ASSERT_EQ(qualities.size(), 2u);
             EXPECT_EQ(qualities[0].quality, u"Audio"_qs);
             // The served playlist lists 144 before 240, yet the row at index 0, labelled Audio,
             // carries the 240 address; a change in how the playlist is ordered or labelled shows
             // up here.
             EXPECT_EQ(qualities[0].link, u"https://cdn.example/240.m3u8"_qs);
         }},
        {"download links, qualities in the player",
         item({{"download_links", links({{"360p", "https://v/a.mp4"},
                                         {"720p", "https://v/b.mp4"},
                                         {"360p", "https://v/c.mp4"}})}}),
         {{"SHOW_QUALITY_DROPDOWN_IN_PLAYER", "0"}},
         {},
         "RecordedVideoPlayer",
         nullptr,
         [](const PlayerRoute& r) {
             // Three links come in, a, b and c, with 360p given twice. The url is c because it
             // stands last in the list, whatever its quality.
             EXPECT_EQ(urlOf(r), u"https://v/c.mp4"_qs) << "the last link plays";
             const auto map =
                 r.target.args.value(u"qualities"_qs).value<std::vector<RecordedVideoQualityModel>>();
             // The second 360p overwrites the first in its place: 360p with c at index 0, then
             // 720p with b.
             ASSERT_EQ(map.size(), 2u);
             EXPECT_EQ(map[0], (RecordedVideoQualityModel{u"360p"_qs, u"https://v/c.mp4"_qs})) << "last wins";
             EXPECT_FALSE(r.target.args.value(u"isAudio"_qs).toBool());
         }},
        {"download links, no configuration: the sheet",
         item({{"download_links", links({{"360p", "https://v/a.mp4"}})}}),
         {},
         {},
         "VideoQualitiesPopup",
         nullptr,
         {}},
        {"video-site link with ytFlag 2 and no usable pair",
         item({{"ytFlag", "2"},
               {"file_link", enc(u"https://player.vimeo.com/video/9"_qs)},
               {"download_link", "0"}}),
         {},
         {},
         "WebViewPlayer",
         nullptr,
         [](const PlayerRoute& r) { EXPECT_EQ(urlOf(r), u"https://player.vimeo.com/video/9"_qs); }},
        {"video-site link with both download links plays the download link",
         item({{"ytFlag", 2},
               {"file_link", enc(u"https://vimeo.com/9"_qs)},
               {"download_link", enc(u"https://v/d.mp4"_qs)},
               {"download_link2", enc(u"https://v/d2.mp4"_qs)}}),
         {},
         {},
         "RecordedVideoPlayer",
         nullptr,
         [](const PlayerRoute& r) { EXPECT_EQ(urlOf(r), u"https://v/d.mp4"_qs); }},
        {"streaming site",
         item({{"ytFlag", "1"}, {"file_link", enc(u"https://youtu.be/abc"_qs)}}),
         {},
         {},
         "PlayerOneYoutube",
         nullptr,
         [](const PlayerRoute& r) {
             EXPECT_EQ(r.target.args.value(u"url"_qs).toString(), u"https://youtu.be/abc"_qs);
             EXPECT_EQ(r.target.args.value(u"title"_qs).toString(), u"Lecture 1"_qs);
         }},
        {"no download link at all", item({}), {}, {}, nullptr, "Url is empty", {}},
        {"an empty download link", item({{"download_link", ""}}), {}, {}, nullptr, "Url is empty", {}},
        {"a plain download link",
         item({{"download_link", enc(u"https://v/p.mp4"_qs)}}),
         {},
         {},
         "RecordedVideoPlayer",
         nullptr,
         [](const PlayerRoute& r) {
             EXPECT_EQ(urlOf(r), u"https://v/p.mp4"_qs);
             EXPECT_FALSE(r.target.args.contains(u"qualities"_qs));
             EXPECT_EQ(r.how, PlayerRoute::How::push);
         }},
        {"a stream version that is no number",
         item({{"vexel_version", "abc"}}),
         {},
         {},
         nullptr,
         "Exception: Invalid double abc",
         {}},
    };
    server.addRoute(
        "GET", "get/getHlsQualtiesFromMediaId",
        sandbox::SandboxResponse::json(
            {{"status", 200},
             {"data",
              "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1,CLOSED-CAPTIONS=NONE\nhttps://cdn.example/144.m3u8\n"
              "#EXT-X-STREAM-INF:BANDWIDTH=2,CLOSED-CAPTIONS=NONE\nhttps://cdn.example/240.m3u8\n"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each row, or the checks below would count the routes and messages of
        // earlier rows.
        host = std::make_shared<RecordingHost>(network);
        // Null also clears what the previous row configured. It matters to the result: without a
        // configuration, download links open the sheet; with SHOW_QUALITY_DROPDOWN_IN_PLAYER at 0
        // they play directly.
        if (c.course.empty() && c.basic.empty())
            flavor->remoteAppConfig = nullptr;
        else
            configure(c.course, c.basic);
        click(c.shape);
        if (c.opens) {
            ASSERT_EQ(host->routes.size(), 1u) << host->messages.join(u" | "_qs).toStdString();
            EXPECT_EQ(host->routes[0].target.name, QString::fromUtf8(c.opens));
            if (c.check) c.check(host->routes[0]);
            EXPECT_TRUE(host->messages.isEmpty()) << host->messages.join(u" | "_qs).toStdString();
        } else {
            EXPECT_TRUE(host->routes.empty());
            EXPECT_EQ(host->messages, QStringList{QString::fromUtf8(c.message)});
        }
        // Checked for rows that open nothing too, since an early exit must close its loader as
        // well.
        EXPECT_EQ(host->calls.count(u"loader"_qs), host->calls.count(u"close loader"_qs))
            << "every loader closes";
    }
}

TEST_F(RecordedHelperTest, TheDetailsQueryHeadersAndWatchAttemptGoAsSpecified) {
    host->token = u"tok-1"_qs;
    AllCourseData linked = AllCourseData::fromJson({{"id", "31"}, {"linked_course_id", "88"}});
    flavor->baseUrlAlias = u"https://home.example/"_qs;
    // The linked id 88 goes out in the query next to baseUrlAlias, sent as lc_app_api_url, and the
    // folderWise argument true becomes "1".
    click(item({{"download_link", enc(u"https://v/p.mp4"_qs)}}), linked, true);
    const auto details = requestsTo("get/fetchVideoDetailsById");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].queryValue("course_id"), "31");
    EXPECT_EQ(details[0].queryValue("video_id"), "501");
    EXPECT_EQ(details[0].queryValue("ytflag"), "0");
    EXPECT_EQ(details[0].queryValue("folder_wise_course"), "1");
    EXPECT_EQ(details[0].queryValue("linked_course_id"), "88");
    EXPECT_EQ(details[0].queryValue("lc_app_api_url"), "https://home.example/");
    EXPECT_EQ(details[0].header("IS-IPAD"), "0");
    EXPECT_EQ(details[0].header("IOS-VERSION"), "0.0");
    EXPECT_EQ(details[0].header("X-Recaptcha-Token"), "tok-1");
    const auto attempts = requestsTo("post/watch_videov2");
    ASSERT_EQ(attempts.size(), 1u);
    // Comparing the whole field list catches an extra or missing field as well as a wrong value.
    // The lecture's own id, 501, travels as live_course_id.
    EXPECT_EQ(formFields(attempts[0]), (sandbox::Fields{{"user_id", "42"},
                                                        {"course_id", "31"},
                                                        {"live_course_id", "501"},
                                                        {"ytFlag", "0"},
                                                        {"folder_wise_course", "1"}}));

    // No token (the verification timed out), and a course that is not linked ("-1").
    server.clearRequests();
    host = std::make_shared<RecordingHost>(network);
    host->token = u""_qs;
    click(item({{"download_link", enc(u"https://v/p.mp4"_qs)}}),
          AllCourseData::fromJson({{"id", "31"}, {"linked_course_id", "-1"}}));
    const auto second = requestsTo("get/fetchVideoDetailsById");
    ASSERT_EQ(second.size(), 1u);
    // An empty token drops the header altogether and a linked id of -1 drops the parameter;
    // neither is sent with an empty value.
    EXPECT_FALSE(second[0].header("X-Recaptcha-Token"));
    EXPECT_FALSE(second[0].queryValue("linked_course_id"));
}

TEST_F(RecordedHelperTest, QuestionsAndFailuresStopTheClick) {
    // The portrait question closed without a choice: nothing at all.
    configure({}, {{"SET_PORTRAIT_ON_LANDSCAPE", "1"}});
    // No value means the question was dismissed, which ends the click; false, further down, is a
    // real answer and lets it go on.
    host->portrait = std::nullopt;
    click(item({{"download_link", enc(u"https://v/p.mp4"_qs)}}));
    EXPECT_TRUE(host->routes.empty());
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_EQ(host->calls.count(u"portrait?"_qs), 1);

    // Answered: the player learns the answer.
    host = std::make_shared<RecordingHost>(network);
    host->portrait = false;
    click(item({{"download_link", enc(u"https://v/p.mp4"_qs)}}));
    ASSERT_EQ(host->routes.size(), 1u);
    EXPECT_FALSE(host->routes[0].target.args.value(u"isPortrait"_qs).toBool());

    // A declined disclaimer sends nothing; its failure is shown once.
    host = std::make_shared<RecordingHost>(network);
    host->disclaimer = false;
    // Drops the requests of the clicks above, which the check for an empty list would otherwise
    // see. The disclaimer comes before the details request, so declining it leaves the server
    // untouched.
    server.clearRequests();
    click(item({}));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(host->messages, QStringList{u"Exception: User did not agree to the disclaimer"_qs});

    // A failed details request: shown by the details step and again by the click.
    host = std::make_shared<RecordingHost>(network);
    // onVideoClick is called directly after this, because click() would put a good details answer
    // over the failing route.
    server.addRoute("GET", "get/fetchVideoDetailsById",
                    sandbox::SandboxResponse::envelope(500, "down", nullptr));
    testing_support::await(
        RecordedHelper::onVideoClick(host, CourseRecordData::fromJson(item({})), std::nullopt, false));
    // The details step shows the error and passes it on, and the click shows the same text again.
    // Two is therefore the expected count, where the declined disclaimer gives one.
    EXPECT_EQ(host->messages.size(), 2);
    EXPECT_EQ(host->messages[0], host->messages[1]);
    EXPECT_TRUE(host->routes.empty());
    EXPECT_EQ(host->calls, (QStringList{u"loader"_qs, u"close loader"_qs}));
    // The failures are logged from the inside out: the details step first, then the click around
    // it.
    ASSERT_EQ(host->failures.size(), 2);
    EXPECT_TRUE(host->failures[0].startsWith(u"getVideoDetails error: "_qs));
    EXPECT_TRUE(host->failures[1].startsWith(u"onVideoClick error: "_qs));

    // A media id whose qualities cannot be fetched.
    host = std::make_shared<RecordingHost>(network);
    server.addRoute("GET", "get/getHlsQualtiesFromMediaId",
                    sandbox::SandboxResponse::envelope(500, "down", nullptr));
    // click() restores a good details answer, so only the qualities request fails this time.
    click(item({{"media_id", enc(u"m-1"_qs)}}));
    EXPECT_EQ(host->messages, QStringList{u"Unable to fetch video qualities. Please try again."_qs});
    // One loader belongs to the details and one to the qualities, and each is closed despite the
    // failure.
    EXPECT_EQ(host->calls.count(u"loader"_qs), 2);
    EXPECT_EQ(host->calls.count(u"close loader"_qs), 2);
}

// The sandbox's own data set, as scripts/run serves it: its links enciphered with the shipped keys
// and its configuration stored. The orientation video offers its two qualities, and either plays
// the sandbox's playlist in the recorded player with both qualities at hand.
TEST_F(RecordedHelperTest, TheSandboxDataSetOpensItsOrientationVideo) {
    server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    // The server has to encipher with the same keys the app deciphers with, or the links could not
    // be read back. The IV is handed over as base64 text, the cipher key as it stands.
    const auto& keys = Security::settingsKeys();
    server.setFieldCipher(
        sandbox::FieldCipher(keys.cipherKey.toStdString(), keys.signingIv.toBase64().toStdString()));
    std::ifstream fixture(VELMORA_SOURCE_DIR "/tools/sandbox/data/configuration.json");
    flavor->remoteAppConfig = std::make_shared<const ConfigurationModel>(
        ConfigurationModel::fromServerJson(Json::parse(fixture)["body"]["data"]));
    Json listed = item({});
    listed["id"] = "702";
    testing_support::await(
        RecordedHelper::onVideoClick(host, CourseRecordData::fromJson(listed), std::nullopt, false));
    ASSERT_EQ(host->routes.size(), 1u) << host->messages.join(u" | "_qs).toStdString();
    EXPECT_EQ(host->routes[0].target.name, u"VideoQualitiesPopup"_qs);
    const VideoQualitiesChoice choice = choiceOf(host->routes[0]);
    ASSERT_EQ(qualityRows(choice).size(), 2u);
    EXPECT_EQ(qualityRows(choice)[0].label, u"720p"_qs);
    EXPECT_EQ(qualityRows(choice)[1].label, u"360p"_qs);
    // Index 1 is the second row, 360p, so the player must start on that address while still
    // carrying both qualities.
    const QualityOutcome picked = chooseQuality(choice, 1);
    // get_if gives null when the outcome is not a route, so the assertion has to come before the
    // pointer is used.
    const auto* player = std::get_if<PlayerRoute>(&picked);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->target.name, u"RecordedVideoPlayer"_qs);
    const QString lecture = QString::fromStdString(server.baseUrl()) + u"files/media/lecture/"_qs;
    EXPECT_EQ(urlOf(*player), lecture + u"360p.m3u8"_qs);
    EXPECT_EQ(player->target.args.value(u"qualities"_qs).value<std::vector<RecordedVideoQualityModel>>(),
              (std::vector<RecordedVideoQualityModel>{{u"720p"_qs, lecture + u"720p.m3u8"_qs},
                                                      {u"360p"_qs, lecture + u"360p.m3u8"_qs}}));

    // Its web-player copy plays in the web player, whose Download button takes the lecture's MP4.
    host = std::make_shared<RecordingHost>(network);
    listed["id"] = "705";
    testing_support::await(
        RecordedHelper::onVideoClick(host, CourseRecordData::fromJson(listed), std::nullopt, false));
    ASSERT_EQ(host->routes.size(), 1u) << host->messages.join(u" | "_qs).toStdString();
    EXPECT_EQ(host->routes[0].target.name, u"VexelRecordedPlayer"_qs);
    const auto web = host->routes[0].target.args.value(u"content"_qs).value<CourseRecordData>();
    ASSERT_EQ(web.encryptedLinks.size(), 1u);
    // The route carries the whole record with its link still enciphered, so the path is deciphered
    // before it is compared.
    EXPECT_EQ(ContentFields::decipher(nlohmann::ordered_json(web.encryptedLinks.front().path)),
              QString::fromStdString(server.baseUrl()) + u"files/media/lecture.mp4"_qs);
}

}  // namespace
}  // namespace app::player_test
