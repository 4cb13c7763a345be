/*
 * Checks the JSON contracts of the home content records: what a reader accepts, which defaults it
 * fills in and what the writer gives back. Date-times are tested first, since several records
 * carry them. A table of sample replies then sends the list replies through one shared round trip
 * that also removes their members one at a time. The remaining tests cover what that table cannot
 * express: defaults, the lenient payment status and the search reply with its optional lists. The
 * tests share no state, and a refused read shows as JsonReadError.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "app/models/add_doubt_comment_response.h"
#include "app/models/app_categories_response.h"
#include "app/models/blogs_response.h"
#include "app/models/doubt_exam_response.h"
#include "app/models/doubt_response.h"
#include "app/models/doubt_teacher_response.h"
#include "app/models/faq_response.h"
#include "app/models/feed_response.h"
#include "app/models/json_date_time.h"
#include "app/models/json_read_error.h"
#include "app/models/payment_status_response_model.h"
#include "app/models/quick_links_response.h"
#include "app/models/search_response_model.h"
#include "app/models/slider_response.h"
#include "app/models/telegram_response.h"
#include "app/models/user_walking_data_model.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// One text and the form it must have after reading and writing, which always carries milliseconds.
struct DateCase {
    const char* text;
    const char* written;  // nullptr: the text is no date-time
};

TEST(HomeContentRecordsTest, DateTimesReadAndWriteByOneRule) {
    // A text with an offset is turned into UTC and ends in Z: 09:30 at +05:30 becomes 04:00, and
    // 09:30 at -0100 becomes 10:30. Without a zone the clock time stays and no Z is added.
    // Fractions are cut or padded to three digits, so .123456 becomes .123 and .5 becomes .500. An
    // impossible day such as February 30 is refused and not rolled over into March.
    const std::vector<DateCase> cases{
        {"2026-03-01T09:30:00", "2026-03-01T09:30:00.000"},
        {"2026-03-01 09:30:00", "2026-03-01T09:30:00.000"},
        {"2026-03-01", "2026-03-01T00:00:00.000"},
        {"2026-03-01T09:30", "2026-03-01T09:30:00.000"},
        {"2026-03-01T09:30:00.123456", "2026-03-01T09:30:00.123"},
        {"2026-03-01T09:30:00.5", "2026-03-01T09:30:00.500"},
        {"2026-03-01T09:30:00Z", "2026-03-01T09:30:00.000Z"},
        {"2026-03-01T09:30:00+05:30", "2026-03-01T04:00:00.000Z"},
        {"2026-03-01T09:30:00-0100", "2026-03-01T10:30:00.000Z"},
        {"2026-02-30", nullptr},
        {"2026-03-01T25:00:00", nullptr},
        {"01/03/2026", nullptr},
        {"2026-03-01T09:30:00 GMT", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Json record = {{"at", c.text}};
        if (c.written) {
            EXPECT_EQ(json::dateTimeText(json::requireDateTime(record, "at")), c.written);
        } else {
            EXPECT_THROW(json::requireDateTime(record, "at"), JsonReadError);
        }
    }
    // Only a text is read as a date-time: a number is refused, and so is a record without the
    // member.
    EXPECT_THROW(json::requireDateTime(Json{{"at", 1772350200}}, "at"), JsonReadError);
    EXPECT_THROW(json::requireDateTime(Json::object(), "at"), JsonReadError);
}

// A reply as the server sends it, read and written back by one record's reader and writer.
struct ReplyCase {
    const char* name;
    // Wrapping the reader and writer in one signature lets records of unrelated types sit in the
    // same table.
    std::function<Json(const Json&)> roundTrip;
    Json reply;
    // Members of the reply or of its first entry that may be left out.
    std::vector<std::string> optional = {};
};

// A JsonReadError from the reader passes straight through, which the tests for missing members
// depend on.
template <typename T>
Json roundTrip(const Json& reply) {
    return T::fromJson(reply).toJson();
}

// The replies are already in the form the writer produces, with members in its order and
// date-times with milliseconds, because the test compares the dumped text. Each needs at least one
// entry in "data", as the test goes through the members of the first. The names in the last list
// apply to the envelope and the entry alike, so a name found in both cannot be optional in just
// one of them.
std::vector<ReplyCase> replyCases() {
    // Parsing the entries from text keeps their member order. The line breaks inside the raw
    // strings fall between members, where JSON ignores them.
    const auto entry = [](const char* data) { return Json::parse(data); };
    return {
        {"SliderResponse",
         roundTrip<SliderResponse>,
         {{"message", "ok"},
          {"status", 200},
          {"data",
           entry(R"([{"id":"1","ImageLink":"i","TypeFlag":null,"Item_id":"9","title":"t","url":"u"}])")},
          {"total", 1}},
         {"TypeFlag"}},
        {"AppCategoriesResponse",
         roundTrip<AppCategoriesResponse>,
         {{"message", "ok"},
          {"status", 200},
          {"data", entry(R"([{"id":"2","name":"n","image":"i","description":"d","banner":"b","video":"v",
              "sortingparam":"1","status":"1","deleted":"0"}])")}}},
        {"QuickLinksResponse",
         roundTrip<QuickLinksResponse>,
         {{"status", 200},
          {"msg", ""},
          {"data",
           entry(R"([{"id":"1","title":"t","image":"i","link":"l","description":"d","sortingparam":"1",
              "status":"1","datetime":"2026-03-01T09:30:00.000"}])")},
          {"message", "ok"}}},
        {"TelegramResponse",
         roundTrip<TelegramResponse>,
         {{"status", 200},
          {"message", "ok"},
          {"data", entry(R"([{"id":"4","item_type":"1","course_id":"3","group_name":"g","link":"l",
              "datetime":"2026-03-01T09:30:00.000Z","status":"1"}])")}}},
        {"FaqResponse",
         roundTrip<FaqResponse>,
         {{"message", "ok"},
          {"status", 200},
          {"data", entry(R"([{"id":"1","course_id":"3","folder_courses":"0","question":"q","answer":"a",
              "sortingparam":"1","datetime":"2026","deleted":"0"}])")}},
         {"message", "status", "data", "id", "course_id", "folder_courses", "question", "answer",
          "sortingparam", "datetime", "deleted"}},
        {"FeedResponse",
         roundTrip<FeedResponse>,
         {{"status", 200},
          {"message", "ok"},
          {"data",
           entry(R"([{"id":"6","course_id":"3","sortingparam":"1","title":"t","language":"en","image_url":"i",
              "item_type":"1","item_id":"3","url":"","added_on":"2026-03-01T09:30:00.000","video_url":"",
              "description":"<p>x</p>"}])")},
          {"total", 1}},
         {"description"}},
        {"BlogsResponse",
         roundTrip<BlogsResponse>,
         {{"status", 200},
          {"message", "ok"},
          {"data", entry(R"([{"id":7,"title":"t","thumbnail":"i","content_url":"c","enable":1,"datetime":"d",
              "deleted":false}])")},
          {"total", 1}},
         {"id", "title", "thumbnail", "content_url", "enable", "datetime", "deleted"}},
        {"UserWalkingDataModel",
         roundTrip<UserWalkingDataModel>,
         {{"status", 200},
          {"msg", ""},
          {"data", entry(R"([{"id":"1","user_id":"5","no_of_steps":"10","walking_time":"6",
              "datetime":"2026-03-01T07:00:00.000","enable":"1"}])")},
          {"message", "ok"}}},
        {"DoubtTeacherResponse",
         roundTrip<DoubtTeacherResponse>,
         {{"status", 200}, {"message", "ok"}, {"data", entry(R"([{"id":"2","name":"n"}])")}}},
        {"DoubtExamResponse",
         roundTrip<DoubtExamResponse>,
         {{"status", 200},
          {"msg", ""},
          {"data",
           entry(R"([{"id":"1","exam_name":"e","status":"1","datetime":"2026-03-01T00:00:00.000"}])")},
          {"message", "ok"}}},
        {"AddDoubtCommentResponse",
         roundTrip<AddDoubtCommentResponse>,
         {{"status", 200},
          {"msg", ""},
          {"data", entry(R"([{"id":"1","doubt_id":"8","comment":"c","user_id":"2","user_name":"u","image":"",
              "status":"1","timestamp":"1","datetime":"2026-03-01T11:00:00.000"}])")},
          {"message", "ok"}}},
        {"DoubtResponse",
         roundTrip<DoubtResponse>,
         {{"status", 200},
          {"msg", "m"},
          {"data",
           entry(R"([{"id":"8","doubt":"d","exam_id":"1","user_id":"5","user_name":"u","course_id":"3",
              "teacher_id":"2","teacher_name":"","image":"","status":"1","timestamp":"1",
              "datetime":"2026-03-01T10:00:00.000"}])")},
          {"message", "ok"}},
         {"msg"}},
    };
}

TEST(HomeContentRecordsTest, RepliesRoundTripAndEveryRequiredMemberIsRequired) {
    for (const auto& c : replyCases()) {
        SCOPED_TRACE(c.name);
        // Comparing the dumps holds the writer to the member order and the value types too: the
        // blog id 7 must come back as a number, and a null TypeFlag as null instead of being left
        // out.
        EXPECT_EQ(c.roundTrip(c.reply).dump(), c.reply.dump());
        const auto isOptional = [&](const std::string& key) {
            return std::find(c.optional.begin(), c.optional.end(), key) != c.optional.end();
        };
        // Each required member of the envelope and of its entry, left out, fails the whole read.
        for (const auto& [key, value] : c.reply.items()) {
            // The member goes from a copy, so the loop can keep walking the original and each
            // round lacks exactly one member.
            Json without = c.reply;
            without.erase(key);
            if (isOptional(key)) {
                EXPECT_NO_THROW(c.roundTrip(without)) << key;
            } else {
                EXPECT_THROW(c.roundTrip(without), JsonReadError) << key;
            }
        }
        // The same check one level down. A single incomplete entry has to fail the whole reply; it
        // is not skipped while the rest is kept.
        for (const auto& [key, value] : c.reply["data"][0].items()) {
            Json without = c.reply;
            without["data"][0].erase(key);
            if (isOptional(key)) {
                EXPECT_NO_THROW(c.roundTrip(without)) << key;
            } else {
                EXPECT_THROW(c.roundTrip(without), JsonReadError) << key;
            }
        }
        Json notAnObject = c.reply;
        // A text in place of the entry object must fail even for records whose entry members are
        // all optional, such as the FAQ and blog ones.
        notAnObject["data"][0] = "entry";
        EXPECT_THROW(c.roundTrip(notAnObject), JsonReadError);
    }
}

TEST(HomeContentRecordsTest, LeftOutMembersReadAsTheirDefaults) {
    Json feed = Json::parse(R"({"id":"6","course_id":"3","sortingparam":"1","title":"t","language":"en",
        "image_url":"i","item_type":"1","item_id":"3","url":"","added_on":"2026-03-01","video_url":""})");
    // The feed entry above has all its members but the description, which reads as an empty text
    // and not as null.
    EXPECT_EQ(FeedData::fromJson(feed).description, "");

    // A doubt list's message comes from "msg", else "message".
    Json doubts = {{"status", 200}, {"data", Json::array()}, {"message", "from message"}};
    EXPECT_EQ(DoubtResponse::fromJson(doubts).msg, "from message");
    // A null "msg" counts as missing, so the fallback to "message" still applies. A text in "msg"
    // wins over it, as the last check shows.
    doubts["msg"] = nullptr;
    EXPECT_EQ(DoubtResponse::fromJson(doubts).msg, "from message");
    doubts["msg"] = "from msg";
    EXPECT_EQ(DoubtResponse::fromJson(doubts).msg, "from msg");

    // The absent list is written as an empty array, while the absent message and status come out
    // as null.
    EXPECT_EQ(FaqResponse::fromJson(Json::object()).toJson().dump(),
              R"({"message":null,"status":null,"data":[]})");
    // A blog entry keeps its absent members as null and still writes all seven of them, so readers
    // of the output find a fixed set of keys.
    EXPECT_EQ(
        BlogData::fromJson(Json::object()).toJson().dump(),
        R"({"id":null,"title":null,"thumbnail":null,"content_url":null,"enable":null,"datetime":null,"deleted":null})");
}

TEST(HomeContentRecordsTest, PaymentStatusReadsLeniently) {
    // Letter case does not matter for the known words. An unknown word, a null or even a number
    // falls back to PENDING instead of failing the read, so an unexpected status is never taken
    // for a finished or failed payment.
    const std::vector<std::pair<Json, const char*>> statuses{
        {"processed", "PROCESSED"}, {"PROCESSING", "PROCESSING"},
        {"Cancelled", "CANCELLED"}, {"error", "ERROR"},
        {"failed", "FAILED"},       {"refunded", "PENDING"},
        {nullptr, "PENDING"},       {3, "PENDING"},
    };
    for (const auto& [status, name] : statuses) {
        SCOPED_TRACE(status.dump());
        const auto order = PaymentOrderData::fromJson({{"status", status}});
        EXPECT_EQ(paymentStatusName(order.status), name);
    }

    const auto empty = PaymentStatusResponseModel::fromJson(Json::object());
    // An empty reply counts as status 200 with an empty message, and its order stays null.
    EXPECT_EQ(empty.toJson().dump(), R"({"status":200,"message":"","data":null})");
    const auto fromMsg =
        PaymentStatusResponseModel::fromJson({{"status", 409}, {"msg", "busy"}, {"data", Json::object()}});
    // Here "msg" fills in for the missing "message". An empty data object still makes an order,
    // unlike missing data: its texts are empty, its numbers 0, its status PENDING and its creation
    // time null.
    EXPECT_EQ(
        fromMsg.toJson().dump(),
        R"({"status":409,"message":"busy","data":{"orderId":"","userId":0,"itemId":"","itemType":0,"status":"PENDING","createdAt":null}})");
    // The leniency ends at the envelope: its status has to be a number, and the text "200" fails
    // the read.
    EXPECT_THROW(PaymentStatusResponseModel::fromJson({{"status", "200"}}), JsonReadError);
}

TEST(HomeContentRecordsTest, SearchKeepsOnlyTheListsItGot) {
    // The input has quiz_series ahead of status, a null list and an unknown member, so the checks
    // below can show reordering, a dropped null and an ignored key in one reply.
    const auto reply = SearchResponseModel::fromJson(Json::parse(
        R"({"quiz_series":[{"id":"q"}],"status":200,"courses":null,"products":[{"id":"p","title":"t","mrp":"1",
        "price":"1","price_without_shipping":"1","shipping_price":"0","image":"","description":""}],"unknown":[1]})"));
    // A null list reads the same as a missing one, so it is not written back as an empty list
    // either.
    EXPECT_FALSE(reply.courses);
    // Stops the test if the list is absent, since the next lines dereference it.
    ASSERT_TRUE(reply.products);
    ASSERT_EQ(reply.products->size(), 1u);
    EXPECT_EQ(reply.products->front().id, "p");
    // Status first, then the lists in their fixed order, each element through its own record.
    const Json written = reply.toJson();
    // The keys are collected in writing order, so the comparison below fails on a wrong order as
    // well as on an extra key.
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"status", "products", "quiz_series"}));
    // The entry came in with an id alone. Its record writes all of its 22 members, so this number
    // changes along with the members of that record.
    EXPECT_EQ(written["quiz_series"][0].size(), 22u);
    EXPECT_EQ(written["quiz_series"][0]["id"], "q");
    // Without any lists only the status remains, written as null; absent lists leave no key
    // behind.
    EXPECT_EQ(SearchResponseModel::fromJson(Json::object()).toJson().dump(), R"({"status":null})");
    // A list that is present has to be an array of objects: neither a text as an element nor a
    // bare object in place of the array is accepted.
    EXPECT_THROW(SearchResponseModel::fromJson(Json::parse(R"({"courses":["c"]})")), JsonReadError);
    EXPECT_THROW(SearchResponseModel::fromJson(Json::parse(R"({"courses":{"id":"c"}})")), JsonReadError);
    EXPECT_THROW(SearchResponseModel::fromJson(Json::parse(R"({"status":"200"})")), JsonReadError);
    // A product without one of its required texts fails the whole reply.
    EXPECT_THROW(SearchResponseModel::fromJson(Json::parse(R"({"products":[{"id":"p"}]})")), JsonReadError);
}

}  // namespace
}  // namespace app
