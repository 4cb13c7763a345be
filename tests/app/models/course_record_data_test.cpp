/*
 * Pins how a course record is read from JSON, written back and turned into text. minimalItem()
 * holds just the members a read insists on, and fullItem() grows from it by way of the writer, so
 * the tests work from the smallest and the fullest accepted input. Around these, the tests cover
 * which malformed members fail the read, what survives a round trip, when a preview is offered and
 * which values stay out of the text form.
 */
#include <gtest/gtest.h>

#include "app/models/course_record_data.h"
#include "app/models/json_read_error.h"

using app::CourseRecordData;
using app::JsonReadError;
using Json = nlohmann::ordered_json;

namespace {

// Taking away one of these three members makes fromJson throw, so a test can start here and add
// the single member it is about.
Json minimalItem() {
    return Json{
        {"low_latency_enabled", false}, {"livestream_links", Json::array()}, {"links", Json::array()}};
}

Json fullItem() {
    // Reading and writing the minimal item yields the keys the writer knows, with null for the
    // absent ones. The loop below fills those nulls, so a new member of the record joins the round
    // trip without an edit here.
    Json item = CourseRecordData::fromJson(minimalItem()).toJson();
    int n = 0;
    // The test of n runs before the value is chosen, so the first null becomes the number 1, the
    // second the text "<key>-value", the third the number 3, and so on. Members of either type
    // must therefore survive unchanged.
    for (auto& [key, value] : item.items())
        if (value.is_null()) value = (n++ % 2) ? Json(key + "-value") : Json(n);  // texts and numbers alike
    item["livestream_links"] = Json::array({{{"quality", "720p"}, {"path", "enc:iv"}}});
    // One entry has a file size and the other a null, covering both states of that optional
    // member.
    item["download_links"] =
        Json::array({{{"bitrate", "800"}, {"quality", "480p"}, {"file_size", 1024}, {"path", "enc2:iv"}},
                     {{"bitrate", "400"}, {"quality", "240p"}, {"file_size", nullptr}, {"path", "enc3:iv"}}});
    item["links"] = Json::array({"a", 2, Json{{"k", "v"}}});
    item["low_latency_enabled"] = true;
    return item;
}

}  // namespace

TEST(CourseRecordData, MinimalItemHasEveryOtherFieldAbsent) {
    const CourseRecordData r = CourseRecordData::fromJson(minimalItem());
    EXPECT_FALSE(r.lowLatencyEnabled);
    EXPECT_TRUE(r.livestreamLinks.empty());
    EXPECT_TRUE(r.downloadLinks.empty());
    EXPECT_TRUE(r.links.empty());
    EXPECT_FALSE(r.id || r.title || r.fileLink || r.folderWiseCourse || r.isPurchased);
    const Json written = r.toJson();
    // The skipped keys are the flag and the link lists, which are not held to the null rule for
    // absent members.
    for (auto& [key, value] : written.items())
        if (key != "low_latency_enabled" && key != "livestream_links" && key != "links" &&
            key != "download_links" && key != "encrypted_links") {
            EXPECT_TRUE(value.is_null()) << key;
        }
}

TEST(CourseRecordData, StrictMembersFailTheRead) {
    struct Case {
        const char* name;
        // Edits a fresh minimal item in place. The last case even replaces the whole object with
        // an array.
        std::function<void(Json&)> change;
        bool fails;
    };
    // The link lists differ in strictness: livestream_links has to be present, while
    // download_links may be missing or null. Once download_links is given, though, it must be a
    // list with complete entries.
    const Case cases[] = {
        {"low latency missing", [](Json& j) { j.erase("low_latency_enabled"); }, true},
        {"low latency as text", [](Json& j) { j["low_latency_enabled"] = "false"; }, true},
        {"low latency null", [](Json& j) { j["low_latency_enabled"] = nullptr; }, true},
        {"livestream links missing", [](Json& j) { j.erase("livestream_links"); }, true},
        {"livestream links an object", [](Json& j) { j["livestream_links"] = Json::object(); }, true},
        {"links null", [](Json& j) { j["links"] = nullptr; }, true},
        {"links a text", [](Json& j) { j["links"] = "x"; }, true},
        {"stream link not an object", [](Json& j) { j["livestream_links"] = Json::array({"x"}); }, true},
        {"stream link without path",
         [](Json& j) {
             j["livestream_links"] = Json::array({{{"quality", "hd"}}});
         },
         true},
        {"download link without quality",
         [](Json& j) {
             j["download_links"] = Json::array({{{"bitrate", "1"}, {"path", "p"}}});
         },
         true},
        {"download links a number", [](Json& j) { j["download_links"] = 3; }, true},
        {"download links null", [](Json& j) { j["download_links"] = nullptr; }, false},
        {"download links missing", [](Json& j) { j.erase("download_links"); }, false},
        {"id a number", [](Json& j) { j["id"] = 42; }, false},
        {"not an object", [](Json& j) { j = Json::array(); }, true},
    };
    for (const Case& c : cases) {
        Json item = minimalItem();
        c.change(item);
        if (c.fails)
            EXPECT_THROW(CourseRecordData::fromJson(item), JsonReadError) << c.name;
        else
            EXPECT_NO_THROW(CourseRecordData::fromJson(item)) << c.name;
    }
}

TEST(CourseRecordData, RoundTripKeepsEveryMemberButThePurchaseFlag) {
    Json item = fullItem();
    item["is_purchased"] = "1";
    const CourseRecordData r = CourseRecordData::fromJson(item);
    EXPECT_EQ(r.isPurchased, Json("1"));
    EXPECT_EQ(r.id, item["id"]);
    // The key in the JSON is "Title" with a capital, unlike "id", and lookups are case-sensitive.
    EXPECT_EQ(r.title, item["Title"]);
    EXPECT_EQ(r.downloadLinks.size(), 2u);
    EXPECT_EQ(r.downloadLinks[0].fileSize, 1024);
    EXPECT_FALSE(r.downloadLinks[1].fileSize.has_value());

    const Json written = r.toJson();
    EXPECT_FALSE(written.contains("is_purchased"));
    Json expected = item;
    // The purchase flag is read but not written, so it leaves the expected side before the
    // comparison. With ordered_json, equality also covers the order of members.
    expected.erase("is_purchased");
    EXPECT_EQ(written, expected);  // same members, same values, same order
    // The expected item was itself grown from toJson(), so a member dropped by the writer would
    // vanish from both sides above. The fixed count catches that, and has to change when a written
    // member is added or removed.
    EXPECT_EQ(written.size(), 67u);

    const CourseRecordData back = CourseRecordData::fromJson(written);
    EXPECT_FALSE(back.isPurchased.has_value());
    // The flag was lost in writing, so the original can equal the second reading only after its
    // own flag is cleared.
    CourseRecordData withoutFlag = r;
    withoutFlag.isPurchased.reset();
    EXPECT_EQ(back, withoutFlag);
}

TEST(CourseRecordData, PreviewRuleComparesFlagsAsText) {
    struct Case {
        Json freeFlag, isPurchased;
        bool preview;
    };
    // A free flag of 2 gives a preview unless the item is purchased, and text and number count the
    // same: "2" with 1 is refused just like "2" with "1". A purchase flag of "0" or null leaves
    // the preview on, while a free flag of "1" or null never gives one in these cases.
    const Case cases[] = {{"2", nullptr, true},     {2, nullptr, true}, {"2", "1", false},
                          {"2", 1, false},          {"2", "0", true},   {"1", nullptr, false},
                          {nullptr, nullptr, false}};
    for (const Case& c : cases) {
        Json item = minimalItem();
        item["free_flag"] = c.freeFlag;
        item["is_purchased"] = c.isPurchased;
        EXPECT_EQ(CourseRecordData::fromJson(item).isPreviewEnabled(), c.preview)
            << c.freeFlag.dump() << " / " << c.isPurchased.dump();
    }
}

TEST(CourseRecordData, TextFormStartsWithIdAndEndsWithTestTitle) {
    Json item = minimalItem();
    item["id"] = "77";
    item["test_title_id"] = "9";
    item["video_player_token"] = "hidden";
    item["meeting_password"] = "hidden too";
    const std::string text = CourseRecordData::fromJson(item).toString();
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(text.rfind("Course Record Data(id: 77, vexelVersion: null", 0), 0u) << text;
    EXPECT_NE(text.find("videoKey: null, testTitleId: 9)"), std::string::npos) << text;
    // Both the player token and the meeting password were given values containing this word, so
    // one search proves that neither reaches the text.
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_EQ(text.find("studyMaterialLink"), std::string::npos);
}
