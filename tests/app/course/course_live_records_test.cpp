/*
 * Checks how live-class records are read from replies, written back and built from chat messages.
 * The reply tests start from liveClass, which reply wraps into a full answer; with and without
 * then change one key of either, so a bad row differs from the base reply in a single spot.
 * ordered_json keeps keys in insertion order, where nlohmann's default type would sort them and
 * hide the order the writer chose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/models/course_live_upcoming_response.h"
#include "app/models/json_read_error.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Sets ten keys and leaves out others, such as thumbnail, so a written copy shows what becomes of
// missing ones.
Json liveClass() {
    return Json{{"id", "900"},
                {"Title", "Reasoning"},
                {"livestream_links", Json::array({{{"quality", "720p"}, {"path", "a:b"}, {"extra", 1}}})},
                {"low_latency_enabled", false},
                {"meeting_password", "m33t"},
                {"download_links", Json::array()},
                {"links", Json::array({"x"})},
                {"encrypted_links", Json::array()},
                {"is_purchased", 1},
                {"video_player_token", "tok"}};
}

// Takes the class by value and moves it into the one-element live list, so the caller's object is
// left alone; upcoming stays empty.
Json reply(Json live) {
    return Json{{"status", 200},
                {"msg", nullptr},
                {"data", {{"upcoming", Json::array()}, {"live", Json::array({std::move(live)})}}},
                {"message", ""},
                {"total", 1}};
}

TEST(CourseLiveRecords, AClassWritesAllItsKeysBackInOrderWithMissingOnesAsNull) {
    const CourseLiveData live = CourseLiveData::fromJson(liveClass());
    const Json out = live.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : out.items()) keys.push_back(key);
    // Ten keys go in and 53 come out. This is an ASSERT because keys[43] below would run past the
    // end of a shorter list.
    ASSERT_EQ(keys.size(), 53u);
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys[4], "livestream_links");
    EXPECT_EQ(keys[43], "encrypted_links");
    // The link comes back with quality and path alone; the unknown extra key is gone.
    EXPECT_EQ(out["livestream_links"], Json::parse(R"([{"quality":"720p","path":"a:b"}])"));
    EXPECT_EQ(out["links"], Json::array({"x"}));
    EXPECT_EQ(out["is_purchased"], 1);
    EXPECT_TRUE(out["thumbnail"].is_null());
    // A null written for a missing key must read back as missing, or the two records would differ.
    EXPECT_EQ(CourseLiveData::fromJson(out), live);
}

TEST(CourseLiveRecords, TheWriterKeepsTheKeyOrderOfTheReplies) {
    const Json out = CourseLiveData{}.toJson();
    const std::vector<std::string> tail{"embed_url",    "video_player_url", "video_player_token",
                                        "cookie_key",   "cookie_value",     "folder_wise_course",
                                        "is_purchased", "pdf_summary_link", "pdf2_summary_link"};
    std::vector<std::string> keys;
    for (const auto& [key, value] : out.items()) keys.push_back(key);
    // Even a default record writes these keys. In a 53-key list the last nine are indexes 44 to
    // 52, directly after encrypted_links at 43.
    EXPECT_EQ(std::vector<std::string>(keys.end() - 9, keys.end()), tail);
}

// name becomes part of the test's name, so GoogleTest needs it to be unique among the rows and
// made of letters, digits or underscores.
struct BadReply {
    const char* name;
    Json reply;
};

class CourseLiveBadReplies : public ::testing::TestWithParam<BadReply> {};

// One bad field, even deep inside a single class, must throw for the reply as a whole instead of
// dropping that class.
TEST_P(CourseLiveBadReplies, FailTheWholeReply) {
    EXPECT_THROW(CourseLiveUpcomingResponse::fromJson(GetParam().reply), JsonReadError);
}

// Edits its own copy. Erasing an absent key changes nothing, so a misspelt key would leave the
// reply whole.
Json without(Json object, const char* key) {
    object.erase(key);
    return object;
}
Json with(Json object, const char* key, Json value) {
    object[key] = std::move(value);
    return object;
}

// Nesting decides what is broken: without around reply damages the envelope, while reply around
// without damages the class inside it. For low_latency_enabled both 1 and "0" are refused, so
// numbers and text do not pass as booleans.
INSTANTIATE_TEST_SUITE_P(
    Rows, CourseLiveBadReplies,
    ::testing::Values(BadReply{"noTotal", without(reply(liveClass()), "total")},
                      BadReply{"totalAsText", with(reply(liveClass()), "total", "0")},
                      BadReply{"classWithoutDownloadLinks", reply(without(liveClass(), "download_links"))},
                      BadReply{"lowLatencyAsNumber", reply(with(liveClass(), "low_latency_enabled", 1))},
                      BadReply{"lowLatencyAsText", reply(with(liveClass(), "low_latency_enabled", "0"))},
                      BadReply{"streamLinkNotAnObject",
                               reply(with(liveClass(), "livestream_links", Json::array({1})))},
                      BadReply{"cookieNotText", reply(with(liveClass(), "cookie_key", 5))},
                      BadReply{"dataNotAnObject", with(reply(liveClass()), "data", Json::array())}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CourseLiveRecords, AnEmptyReplyReadsAsTwoEmptyLists) {
    const auto read = CourseLiveUpcomingResponse::fromJson(
        Json::parse(R"({"status":200,"msg":null,"data":{"upcoming":[],"live":[]},"message":"","total":0})"));
    EXPECT_TRUE(read.data.upcoming.empty() && read.data.live.empty());
    EXPECT_FALSE(read.msg.has_value());
    const auto withTrue = CourseLiveData::fromJson(with(liveClass(), "low_latency_enabled", true));
    EXPECT_TRUE(withTrue.lowLatencyEnabled);
}

// One video id fills both id and videoId, image becomes the thumbnail and readStatus the chat
// status. The flags checked here stay unset when the chat lacks them, except isPurchased, which
// comes out as false.
TEST(CourseLiveRecords, AChatMessageGivesTheClassItPointsAt) {
    CourseLiveData::ChatFields chat;
    chat.videoId = Json("v9");
    chat.image = Json("https://cdn/p.png");
    chat.courseId = Json("31");
    chat.readStatus = Json("1");
    const CourseLiveData live = CourseLiveData::fromChat(chat);
    EXPECT_EQ(live.id, Json("v9"));
    EXPECT_EQ(live.videoId, Json("v9"));
    EXPECT_EQ(live.thumbnail, Json("https://cdn/p.png"));
    EXPECT_EQ(live.chatStatus, Json("1"));
    EXPECT_FALSE(live.ytFlag.has_value());
    EXPECT_FALSE(live.folderWiseCourse.has_value());
    EXPECT_EQ(live.isPurchased, Json(false));
    EXPECT_FALSE(live.freeFlag.has_value());
    chat.ytFlag = true;
    EXPECT_EQ(CourseLiveData::fromChat(chat).ytFlag, Json(true));
}

}  // namespace
}  // namespace app
