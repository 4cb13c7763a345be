/*
 * Checks what a click on a live video card leads to: a player, a room, a sheet, the home page, a
 * message or a failed call. A test shapes the card and the details answer, runs the click, and
 * then reads the routes, messages and loader calls that the recording host collected instead of
 * opening anything. The click first looks at the card's entitlement, then requests the details,
 * and picks the target from the details, the course configuration and where the click came from.
 * Since the host only collects, it is replaced or cleared before a further click is judged.
 */
#include <functional>

#include <gtest/gtest.h>

#include "app/blocs/player/live_video_helper.h"
#include "app/blocs/player/preview_manager.h"
#include "app/blocs/player/video_qualities_choice.h"
#include "app/models/live_video_player_model.h"
#include "app/models/video_player_model.h"
#include "tests/app/player/player_fixture.h"
#include "tools/sandbox/field_cipher.h"

namespace app::player_test {
namespace {

using Config = std::vector<std::pair<std::string, std::string>>;

// A bought course that is not free, so the entitlement check lets it through unless a test
// overrides these fields. An override replaces the value of the same key and may change its type,
// as the rows with flags as text or as numbers need.
Json card(Json extra = Json::object()) {
    Json base = {
        {"id", "901"}, {"course_id", "31"}, {"ytFlag", 0}, {"free_flag", "0"}, {"is_purchased", "1"}};
    for (auto& [key, value] : extra.items()) base[key] = value;
    return base;
}

// A running live class with no links of its own, so a row must add the link that its rule looks
// at. The ids differ on purpose from the card's "901": "d901" and "v901" let a check tell whose id
// went into the player's model.
Json details(Json extra) {
    Json base = {{"id", "d901"},
                 {"course_id", "31"},
                 {"video_id", "v901"},
                 {"Title", "Live 1"},
                 {"thumbnail", "t.png"},
                 {"live_status", "1"},
                 {"live_type", "1"},
                 {"ytFlag", 0},
                 {"chat_status", "1"},
                 {"recording_schedule", "rs9"},
                 {"free_flag", "0"},
                 {"is_purchased", "1"},
                 {"livestream_links", Json::array()},
                 {"download_links", Json::array()},
                 {"links", Json::array()},
                 {"low_latency_enabled", false}};
    for (auto& [key, value] : extra.items()) base[key] = value;
    return base;
}

// A missing or differently typed argument gives a default model here, so a wrong route shows up as
// a failed field comparison and not as a crash.
LiveVideoPlayerModel liveModelOf(const PlayerRoute& route) {
    return route.target.args.value(u"liveModel"_qs).value<LiveVideoPlayerModel>();
}

class LiveVideoHelperTest : public PlayerTest {
protected:
    // Runs the click; true when it failed with the unexpected-error exception.
    bool click(const Json& cardShape, bool fromHistory = false, bool fromPush = false) {
        // Refusals reach the caller as an exception out of the awaited call. Its text is checked
        // here, so a failure with another text marks the test as failed even where true was
        // expected.
        try {
            testing_support::await(
                LiveVideoHelper::videoClick(host, cardShape, false, fromHistory, fromPush));
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Encountered unexpected error");
            return true;
        }
        return false;
    }
};

TEST_F(LiveVideoHelperTest, EachShapeOpensItsScreenOrSaysWhy) {
    // One row of the table: what the server and the configuration say, where the click came from,
    // and the outcome. A null message demands that nothing is said, and a null route name demands
    // that nothing is opened.
    struct Case {
        const char* name;
        Json details;
        Config course;
        bool fromHistory;
        bool fromPush;
        const char* opens;  // route name, or null
        const char* message;
        bool fails;  // handleExceptions failed the call
        // Called only for rows that name a route, since it needs the recorded one.
        std::function<void(const PlayerRoute&)> check;
    };
    const Json meetLink = enc(u"https://meet.google.com/abc-defg"_qs);
    // Silence and failure are separate outcomes. A class refused for its status fails the call,
    // with or without a message, while a webinar without a link, the interactive class and the
    // video site flag as text "2" merely stop, and the call ends normally.
    const Case cases[] = {
        {"processing",
         details({{"live_status", "0"}}),
         {},
         false,
         false,
         nullptr,
         "The video is processing, & will be available soon!",
         true,
         {}},
        {"ended (2) from a card: silent",
         details({{"live_status", "2"}}),
         {},
         false,
         false,
         nullptr,
         nullptr,
         true,
         {}},
        {"ended (3) from a card: silent",
         details({{"live_status", 3}}),
         {},
         false,
         false,
         nullptr,
         nullptr,
         true,
         {}},
        {"status 4 from the history",
         details({{"live_status", "4"}}),
         {},
         true,
         false,
         nullptr,
         "The live session has ended or is not active.",
         true,
         {}},
        {"status 4 from a card goes on",
         details({{"live_status", "4"}, {"file_link", enc(u"https://s/l.m3u8"_qs)}}),
         {},
         false,
         false,
         "LiveVideoPlayerScreen",
         nullptr,
         false,
         {}},
        {"webinar first, even with a player token",
         details({{"live_type", "6"},
                  {"video_player_token", "tok"},
                  {"file_link", enc(u"https://w.example/r"_qs)}}),
         {},
         true,
         false,
         "Webinar",
         nullptr,
         false,
         [](const PlayerRoute& r) {
             // The row sets a player token and comes from the history, and neither one changes the
             // room or the way it is opened.
             EXPECT_EQ(r.how, PlayerRoute::How::push) << "the webinar room is always pushed";
             EXPECT_EQ(r.target.args.value(u"url"_qs).toString(), u"https://w.example/r"_qs);
         }},
        {"webinar without a link",
         details({{"live_type", 6}}),
         {},
         false,
         false,
         nullptr,
         "The live session has ended or is not active.",
         false,
         {}},
        {"Vexel live",
         details({{"video_player_token", "tok"},
                  {"video_player_url", "https://p/"},
                  {"file_link", enc(u"https://s/x"_qs)}}),
         {},
         false,
         false,
         "VexelLivePlayer",
         nullptr,
         false,
         [](const PlayerRoute& r) {
             // The token passes through as it came, while the chat id is the deciphered file_link.
             // The details have no live_rewind_enable, and the model then holds an empty string,
             // not an empty optional.
             const auto m = liveModelOf(r);
             EXPECT_EQ(m.playerToken, std::optional<std::string>("tok"));
             EXPECT_EQ(m.chatId, std::optional<std::string>("https://s/x"));
             EXPECT_EQ(m.liveRewindEnable, std::optional<std::string>(""));
         }},
        {"meeting in the app",
         details({{"file_link", enc(u"https://us02web.ZOOM.us/j/1"_qs)},
                  {"meeting_id", enc(u"123"_qs)},
                  {"meeting_password", enc(u"pw"_qs)}}),
         {},
         false,
         false,
         "ZoomWebViewScreen",
         nullptr,
         false,
         [](const PlayerRoute& r) {
             // The link spells the host as ZOOM.us and the next row as zoom.us, so the rule must
             // not depend on case. Number and password arrive deciphered.
             EXPECT_EQ(r.target.args.value(u"meetingId"_qs).toString(), u"123"_qs);
             EXPECT_EQ(r.target.args.value(u"password"_qs).toString(), u"pw"_qs);
         }},
        {"meeting outside",
         details({{"file_link", enc(u"https://zoom.us/j/1"_qs)}, {"meeting_id", "E1"}}),
         {{"EXTERNAL_ZOOM_MEETING_ENABLED", "1"}},
         false,
         false,
         "ZoomHelper.openZoomMeeting",
         nullptr,
         false,
         [](const PlayerRoute& r) { EXPECT_EQ(r.target.args.value(u"meetingId"_qs).toString(), u"E1"_qs); }},
        {"meet page", details({{"file_link", meetLink}}), {}, false, false, "MyWebView", nullptr, false, {}},
        {"interactive class (number 0)",
         details({{"ytFlag", 0}, {"live_type", "2"}}),
         {},
         false,
         false,
         nullptr,
         "Live Interactive Player",
         false,
         {}},
        {"interactive class, flag as text: not that rule",
         details({{"ytFlag", "0"}, {"live_type", "2"}, {"file_link", enc(u"https://s/l"_qs)}}),
         {},
         false,
         false,
         "LiveVideoPlayerScreen",
         nullptr,
         false,
         {}},
        {"video site, number 2",
         details({{"ytFlag", 2}, {"file_link", enc(u"https://vimeo.com/event/1"_qs)}}),
         {},
         false,
         false,
         "MyWebView",
         nullptr,
         false,
         {}},
        {"video site, text 2: stops silently",
         details({{"ytFlag", "2"}, {"file_link", enc(u"https://vimeo.com/event/1"_qs)}}),
         {},
         false,
         false,
         nullptr,
         nullptr,
         false,
         {}},
        {"streaming site: the player sheet",
         details({{"ytFlag", "1"},
                  {"file_link", enc(u"https://youtu.be/x"_qs)},
                  {"download_link", enc(u"https://v/a.mp4"_qs)},
                  {"download_link2", enc(u"https://v/b.mp4"_qs)}}),
         {},
         false,
         false,
         "SelectPlayerSheet",
         nullptr,
         false,
         [](const PlayerRoute& r) {
             EXPECT_EQ(r.how, PlayerRoute::How::sheet);
             EXPECT_TRUE(r.target.args.value(u"showPlayer3"_qs).toBool());
             // The sheet's recorded video takes the deciphered download_link, not the streaming
             // link in file_link.
             EXPECT_EQ(r.target.args.value(u"videoModel"_qs).value<VideoPlayerModel>().url,
                       std::optional<std::string>("https://v/a.mp4"));
         }},
        {"live links: the quality sheet",
         details({{"livestream_links", {{{"quality", "HD"}, {"path", enc(u"https://s/hd"_qs)}}}}}),
         {},
         false,
         true,
         "VideoQualitiesPopup",
         nullptr,
         false,
         [](const PlayerRoute& r) {
             // The click comes from a push, so the choice is told to replace the route once a
             // quality is taken. With no file_link in the details the model's url is an empty
             // string; the playable address is in the link list.
             const auto choice = r.target.args.value(u"choice"_qs).value<VideoQualitiesChoice>();
             EXPECT_TRUE(choice.replaceRoute);
             EXPECT_EQ(choice.liveModel->url, std::optional<std::string>(""));
         }},
        {"time-shifted, switched on",
         details({{"file_link", enc(u"https://ts.example/TimeShift/1"_qs) + ":TimeShift "},
                  {"live_rewind_enable", "1"}}),
         {{"LIVE_REWIND_IOS", "1"}},
         false,
         true,
         "NewLivePlayer",
         nullptr,
         false,
         [](const PlayerRoute& r) {
             // Three things meet in this row: the marker after the enciphered link,
             // live_rewind_enable "1" in the details and LIVE_REWIND_IOS "1" in the configuration.
             // The marker is written ":TimeShift " with capitals and a trailing blank and still
             // counts. Without the configuration, the next row lands on
             // LiveRewindVideoPlayerScreen.
             EXPECT_EQ(r.how, PlayerRoute::How::replace);
             EXPECT_EQ(liveModelOf(r).videoId, std::optional<std::string>("901")) << "the card's id";
         }},
        {"time-shifted without a configuration: the next rule",
         details(
             {{"file_link", enc(u"https://ts.example/1"_qs) + ":timeshift"}, {"live_rewind_enable", "1"}}),
         {},
         false,
         false,
         "LiveRewindVideoPlayerScreen",
         nullptr,
         false,
         {}},
        {"plain live from a push",
         details({{"file_link", enc(u"https://s/l.m3u8"_qs)}}),
         {},
         false,
         true,
         "LiveVideoPlayerScreen",
         nullptr,
         false,
         [](const PlayerRoute& r) {
             // A player opened from a push takes the place of the current route instead of being
             // stacked on it.
             EXPECT_EQ(r.how, PlayerRoute::How::replace);
             EXPECT_EQ(liveModelOf(r).url, std::optional<std::string>("https://s/l.m3u8"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each row, so routes and messages of the row before cannot count for
        // this one.
        host = std::make_shared<RecordingHost>(network);
        // An empty list stands for no configuration at all, which also removes what an earlier row
        // had set.
        if (c.course.empty())
            flavor->remoteAppConfig = nullptr;
        else
            configure(c.course);
        answerDetails(c.details);
        EXPECT_EQ(click(card(), c.fromHistory, c.fromPush), c.fails);
        if (c.opens) {
            // The joined messages are printed on failure, as they usually tell why nothing was
            // opened.
            ASSERT_EQ(host->routes.size(), 1u) << host->messages.join(u" | "_qs).toStdString();
            EXPECT_EQ(host->routes[0].target.name, QString::fromUtf8(c.opens));
            if (c.check) c.check(host->routes[0]);
        } else {
            EXPECT_TRUE(host->routes.empty());
        }
        // Compared for rows that open a screen too: those must not say anything on the way.
        EXPECT_EQ(host->messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
}

// The sandbox's own data set, its links enciphered with the shipped keys: its webinar class opens
// its room page, its meeting class the in-app meeting page with the deciphered number and password.
TEST_F(LiveVideoHelperTest, TheSandboxsRoomClassesOpenTheirRooms) {
    server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    const auto& keys = Security::settingsKeys();
    // The server has to encipher with the same key and IV that the app deciphers with, or the room
    // address and meeting number below would not come out readable.
    server.setFieldCipher(
        sandbox::FieldCipher(keys.cipherKey.toStdString(), keys.signingIv.toBase64().toStdString()));
    ASSERT_FALSE(click(card({{"id", "1004"}, {"course_id", "61"}})));
    ASSERT_EQ(host->routes.size(), 1u) << host->messages.join(u" | "_qs).toStdString();
    EXPECT_EQ(host->routes[0].target.name, u"Webinar"_qs);
    const QUrl room(host->routes[0].target.args.value(u"url"_qs).toString());
    EXPECT_EQ(room.path(), u"/files/webinar_room.html"_qs);
    // The expected host is taken from the running server, so the check does not depend on a fixed
    // address.
    EXPECT_EQ(room.host(), QUrl(QString::fromStdString(server.baseUrl())).host());

    // The same host serves both clicks; without clearing, the webinar route would still be first
    // and the count would be 2.
    host->routes.clear();
    ASSERT_FALSE(click(card({{"id", "1003"}, {"course_id", "61"}})));
    ASSERT_EQ(host->routes.size(), 1u) << host->messages.join(u" | "_qs).toStdString();
    EXPECT_EQ(host->routes[0].target.name, u"ZoomWebViewScreen"_qs);
    EXPECT_EQ(host->routes[0].target.args.value(u"meetingId"_qs).toString(), u"81234567890"_qs);
    // The blank and the ampersand must arrive as they are, not escaped for a URL.
    EXPECT_EQ(host->routes[0].target.args.value(u"password"_qs).toString(), u"velmora 7&8"_qs);
}

TEST_F(LiveVideoHelperTest, EntitlementComesBeforeAnyRequest) {
    // Not bought, not free: the purchase message and no request.
    EXPECT_TRUE(click(card({{"is_purchased", "0"}, {"free_flag", "0"}})));
    EXPECT_EQ(host->messages, QStringList{u"Purchase the course to view this content"_qs});
    EXPECT_TRUE(server.requests().empty());

    // A free preview whose budget is used up is refused the same way; from a push it goes home.
    PreviewManager::instance().updateConsumedTime("901", std::string("31"), 600);
    host = std::make_shared<RecordingHost>(network);
    // Coming from a push, the refusal is no failure: the call ends normally and the home page
    // replaces the whole stack, while the click on a card above failed with a message.
    EXPECT_FALSE(click(card({{"is_purchased", "0"}, {"free_flag", "2"}}), false, true));
    ASSERT_EQ(host->routes.size(), 1u);
    EXPECT_EQ(host->routes[0], (PlayerRoute{{u"Home"_qs, {}}, PlayerRoute::How::clearRoute}));
    EXPECT_TRUE(server.requests().empty());

    // With budget left it goes on to the details, with the card's values.
    PreviewManager::instance().updateConsumedTime("901", std::string("31"), 599);
    // The reported time replaces the earlier one and is not added to it: 600 was refused and 599
    // now passes, while a sum of 1199 would be refused again. The flag is the text "2" above and
    // the number 2 below, and both mean a preview.
    host = std::make_shared<RecordingHost>(network);
    answerDetails(
        details({{"file_link", enc(u"https://s/l"_qs)}, {"free_flag", "2"}, {"is_purchased", "0"}}));
    EXPECT_FALSE(click(card({{"is_purchased", "0"}, {"free_flag", 2}, {"ytFlag", "0"}})));
    ASSERT_EQ(host->routes.size(), 1u);
    EXPECT_EQ(liveModelOf(host->routes[0]).enablePreview, 1);
    const auto sent = requestsTo("get/fetchVideoDetailsById");
    ASSERT_EQ(sent.size(), 1u);
    // The request asks with the card's id, as the details and their "v901" are not known yet.
    EXPECT_EQ(sent[0].queryValue("video_id"), "901");
    EXPECT_EQ(sent[0].queryValue("ytflag"), "0");
    EXPECT_EQ(sent[0].queryValue("folder_wise_course"), "0");
    // Opening the player also reports one watch attempt, again under the card's id.
    const auto attempts = requestsTo("post/watch_videov2");
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].param("live_course_id"), "901");

    // A failed details request: "Please try again later." and the call fails.
    host = std::make_shared<RecordingHost>(network);
    server.addRoute("GET", "get/fetchVideoDetailsById",
                    sandbox::SandboxResponse::envelope(500, "down", nullptr));
    EXPECT_TRUE(click(card()));
    EXPECT_EQ(host->messages, QStringList{u"Please try again later."_qs});
    // The loader is closed after the failed request as well; otherwise it would stay over the
    // page.
    EXPECT_EQ(host->calls, (QStringList{u"loader"_qs, u"close loader"_qs}));
}

}  // namespace
}  // namespace app::player_test
