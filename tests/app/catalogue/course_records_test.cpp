/*
 * Pins down how course records are read from JSON and written back, with no network or widgets.
 * Records read with `fromJson`, write with `toJson` in a fixed key order, and throw
 * `JsonReadError` when a typed member has the wrong type, though unusable featured discounts are
 * dropped without an error. The tests cover the round trip, the defaults of a nearly empty record,
 * the typed members, the failures, and the conversion of a purchased course into a catalogue
 * course. Key counts are written out, so adding or removing a member means changing the numbers
 * here.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/models/all_course_data.h"
#include "app/models/all_course_response.h"
#include "app/models/course_by_id_response_model.h"
#include "app/models/course_category_response.h"
#include "app/models/course_sub_category_response_model.h"
#include "app/models/json_read_error.h"
#include "app/models/my_course_data.h"
#include "app/models/my_course_type.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The sandbox's course-by-id reply: one course with every key, in the writer's order.
Json serverCourseReply() {
    // The path starts from the source directory, so the test does not depend on where it is run.
    // If the file cannot be read, the text is empty and parsing throws.
    std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/tools/sandbox/data/catalogue/course_31.json");
    std::stringstream text;
    text << file.rdbuf();
    return Json::parse(text.str());
}

TEST(CourseRecordsTest, ServerCourseWritesBackInKeyOrderWithNullsAndSurvivesTheCache) {
    const Json reply = serverCourseReply();
    const Json& fixture = reply["data"][0];
    const AllCourseData course = AllCourseData::fromJson(fixture);
    // Comparing the dumped text and not the values also catches a changed key order or number
    // form, such as 250 in place of 250.0.
    EXPECT_EQ(course.toJson().dump(), fixture.dump());
    ASSERT_TRUE(course.pricingPlans);
    EXPECT_EQ(course.pricingPlans->size(), 2u);
    EXPECT_EQ(course.installmentplan->at(0).insPrice, 250.0);
    // What the cache stores reads back as the same record.
    EXPECT_EQ(AllCourseData::fromJson(Json::parse(course.toJson().dump())), course);
    // The same course read through its envelope must equal the one read directly, so the by-id
    // model adds no conversion of its own.
    EXPECT_EQ(CourseByIdResponseModel::fromRawJson(reply.dump()).data.at(0), course);
}

TEST(CourseRecordsTest, BareCourseWritesEveryKeyWithNullsButTheTwoLists) {
    const AllCourseData course = AllCourseData::fromJson(Json{{"id", "12"}, {"type", "COURSE"}});
    EXPECT_TRUE(course.isCourse());
    EXPECT_FALSE(course.apiUrl);
    EXPECT_FALSE(course.encipheredApiUrl);
    const Json written = course.toJson();
    // Members without a value are still written, as null, so the number of keys does not depend on
    // what was read.
    ASSERT_EQ(written.size(), 91u);
    for (const auto& [key, value] : written.items()) {
        SCOPED_TRACE(key);
        if (key == "id" || key == "type") {
            EXPECT_TRUE(value.is_string());
        } else if (key == "subscription_plans" || key == "contents") {
            // These two are lists that cannot be absent: with nothing read they are written as
            // empty lists and not as null.
            EXPECT_EQ(value, Json::array());
        } else {
            EXPECT_TRUE(value.is_null());
        }
    }
    // The first and last keys stand for the order. `ordered_json` keeps keys as they were
    // inserted, so this is the order in which the record writes them.
    EXPECT_EQ(written.begin().key(), "id");
    EXPECT_EQ((--written.end()).key(), "pdf2_summary_link");
}

TEST(CourseRecordsTest, TypedMembersRead) {
    const AllCourseData course = AllCourseData::fromJson(Json::parse(R"({"installment_price":499,
        "is_paid":1,"type":"course","api_url":"abc:def","currency":null,
        "pdf_summary_link":"s1","pdf2_summary_link":"s2"})"));
    // The whole number 499 is read as a floating-point value, and is therefore written back as
    // 499.0.
    EXPECT_EQ(course.installmentPrice, 499.0);
    EXPECT_EQ(course.toJson()["installment_price"].dump(), "499.0");
    // The number 1 turns a flag on, while the text "true" and a JSON true do not.
    EXPECT_TRUE(AllCourseData::isOn(course.isPaid));
    EXPECT_FALSE(AllCourseData::isOn(Json("true")));
    EXPECT_FALSE(AllCourseData::isOn(Json(true)));
    // Only the exact text "COURSE" makes a course.
    EXPECT_FALSE(course.isCourse());
    // Reading only stores the enciphered address; deciphering is a later step. The written record
    // leaves the key "api_url" out.
    EXPECT_EQ(course.encipheredApiUrl, "abc:def");
    EXPECT_FALSE(course.toJson().contains("api_url"));
    EXPECT_EQ(course.toJson()["pdf_summary_link"], "s1");
    EXPECT_EQ(course.toJson()["pdf2_summary_link"], "s2");
    // Present but null or empty is no address, not "/".
    EXPECT_FALSE(AllCourseData::fromJson(Json{{"api_url", nullptr}}).encipheredApiUrl);
    EXPECT_FALSE(AllCourseData::fromJson(Json{{"api_url", ""}}).encipheredApiUrl);
}

TEST(CourseRecordsTest, FeaturedDiscountsAreReadOnlyFromAListAndBadCouponsAreDropped) {
    // The smallest coupon these cases accept. The broken one below has only an id and lacks the
    // code and the expiry date.
    const char* good = R"({"id":"1","coupon_code":"A","expiry_date":"2027-01-01 10:00:00"})";
    struct Case {
        const char* name;
        std::string value;
        // No value means the member was not a list at all; zero means it was a list without usable
        // coupons. The two must stay distinct.
        std::optional<std::size_t> coupons;
    };
    const Case cases[] = {
        {"empty text", R"("")", std::nullopt},
        {"blank text", R"("  ")", std::nullopt},
        {"object", good, std::nullopt},
        {"number", "5", std::nullopt},
        {"empty list", "[]", 0},
        {"one broken one good", std::string(R"([{"id":"2"},)") + good + "]", 1},
        {"not an object", std::string("[7,") + good + "]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AllCourseData course =
            AllCourseData::fromJson(Json::parse(R"({"featured_discounts":)" + c.value + "}"));
        // Asserted because the size is read through the optional just below.
        ASSERT_EQ(course.featuredDiscounts.has_value(), c.coupons.has_value());
        if (c.coupons) {
            EXPECT_EQ(course.featuredDiscounts->size(), *c.coupons);
        }
    }
    const auto kept =
        AllCourseData::fromJson(Json::parse(std::string(R"({"featured_discounts":[)") + good + "]}"));
    EXPECT_EQ(kept.featuredDiscounts->at(0).couponCode, Json("A"));
    // A coupon without a message gets the empty text and not null.
    EXPECT_EQ(kept.featuredDiscounts->at(0).couponMsg, Json(""));
}

// Each record fails as a whole on a mistyped member; nothing is half read.
TEST(CourseRecordsTest, MistypedMembersFailTheWholeRecord) {
    struct Case {
        const char* name;
        // A common signature for the readers, so that records of different types fit in one table.
        // The results are discarded, as only the exception matters.
        std::function<void(const Json&)> read;
        const char* json;
    };
    const auto course = [](const Json& j) { (void)AllCourseData::fromJson(j); };
    const auto myCourse = [](const Json& j) { (void)MyCourseData::fromJson(j); };
    const auto courses = [](const Json& j) { (void)AllCourseResponse::fromJson(j); };
    const auto byId = [](const Json& j) { (void)CourseByIdResponseModel::fromJson(j); };
    const auto categories = [](const Json& j) { (void)CourseCategoryResponse::fromJson(j); };
    const auto subCategories = [](const Json& j) { (void)CourseSubCategoryResponseModel::fromJson(j); };
    // Every field here has the right type, so the only thing wrong in the category case is the
    // numeric `sortingparam` added to it.
    const char* category = R"("id":"2","exam_name":"Banking","exam_category":"b","exam_logo":"",
        "app_category":"1","enable":"1","gif_display":"0","examslugify":"banking")";
    // Kept in a named string because the table stores only a `const char*` into it; a temporary
    // would be gone before the loop reads the text.
    const std::string numberSort =
        std::string(R"({"message":"","status":200,"data":[{)") + category + R"(,"sortingparam":1}]})";
    // The envelopes differ by model: the course list needs "message" and the by-id reply needs
    // "msg", so swapping either key fails. A single bad entry fails the whole list around it.
    const Case cases[] = {
        {"book not an object", course, R"({"book":"7"})"},
        {"study material not an object", course, R"({"study_material":[1]})"},
        {"installment price as text", course, R"({"installment_price":"499"})"},
        {"currency a number", course, R"({"currency":356})"},
        {"api url a number", course, R"({"api_url":5})"},
        {"pricing plans not a list", course, R"({"pricing_plans":{"id":"1"}})"},
        {"upsell item not an object", course, R"({"upsell_items":["x"]})"},
        {"subscription plan price a number", course, R"({"subscription_plans":[{"price":149}]})"},
        {"instalment without a price", course, R"({"installmentplan":[{"ins_no":"1"}]})"},
        {"instalment number not whole", course, R"({"installmentplan":[{"ins_no":"first","ins_price":1}]})"},
        {"contents not a list", course, R"({"contents":"none"})"},
        {"purchased installment price as text", myCourse, R"({"installment_price":"250"})"},
        {"purchased plan not an object", myCourse, R"({"installmentplan":[3]})"},
        {"msg in place of message", courses, R"({"msg":"","status":200,"data":[]})"},
        {"status as text", courses, R"({"message":"","status":"200","data":[]})"},
        {"data not a list", courses, R"({"message":"","status":200,"data":{}})"},
        {"a bad course fails the list", courses, R"({"message":"","status":200,"data":[{"book":1}]})"},
        {"by id without msg", byId, R"({"message":"","status":200,"data":[]})"},
        {"category sortingparam a number", categories, numberSort.c_str()},
        {"sub-category without sortingparam", subCategories,
         R"({"status":200,"msg":"","data":[{"sub_exam_category":"PO"}],"message":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.read(Json::parse(c.json)), JsonReadError);
    }
    // Valid JSON of the wrong shape gives the same error type as a mistyped member.
    EXPECT_THROW((void)CourseByIdResponseModel::fromRawJson("[1]"), JsonReadError);
    // The counterpart to the failures: a correct envelope with an empty list reads without an
    // error and gives no courses.
    EXPECT_EQ(
        AllCourseResponse::fromJson(Json::parse(R"({"message":"","status":200,"data":[]})")).data.size(), 0u);
}

TEST(CourseRecordsTest, PurchasedCourseConvertsItsSixtyTwoSharedMembers) {
    // Every purchased-course key holds a value of its own, so a member copied from the wrong key
    // or left out shows.
    Json purchased = MyCourseData().toJson();
    ASSERT_EQ(purchased.size(), 67u);
    // The value names its key, for example "v-teacher_id", so a mix-up between two members is
    // visible in the failure message.
    for (auto& [key, value] : purchased.items()) value = "v-" + key;
    // These two members are typed and would reject the text values, so they get real ones. The
    // type is set to "COURSE" so that `isCourse` can be checked after the conversion.
    purchased["installment_price"] = 250;
    purchased["installmentplan"] = Json::parse(R"([{"ins_no":1,"ins_price":250}])");
    purchased["type"] = "COURSE";
    const MyCourseData data = MyCourseData::fromJson(purchased);
    EXPECT_EQ(data.toJson()["installment_price"].dump(), "250.0");

    const AllCourseData course = AllCourseData::fromMyCourseData(data);
    const Json written = course.toJson();
    int copied = 0;
    for (const auto& [key, value] : written.items()) {
        SCOPED_TRACE(key);
        // A key that purchased courses do not have must keep the default of a bare record: an
        // empty list for the two list members, null for the others.
        if (!purchased.contains(key)) {
            if (key == "subscription_plans" || key == "contents") {
                EXPECT_EQ(value, Json::array());
            } else {
                EXPECT_TRUE(value.is_null());
            }
            continue;
        }
        ++copied;
        if (key == "installment_price") {
            EXPECT_EQ(value, 250.0);
        } else if (key == "installmentplan") {
            EXPECT_EQ(value.at(0)["ins_price"], 250.0);
        } else {
            EXPECT_EQ(value, purchased[key]);
        }
    }
    // "api_url" is the 62nd, kept enciphered in its own member.
    EXPECT_EQ(copied, 61);
    // The address is carried over as it stands, still enciphered, and the plain one stays unset.
    EXPECT_EQ(course.encipheredApiUrl, "v-api_url");
    EXPECT_FALSE(course.apiUrl);
    EXPECT_TRUE(course.isCourse());
    EXPECT_TRUE(course.subscriptionPlans.empty());
    // The five members left behind by the conversion; none of them may turn up in the written
    // record.
    for (const char* dropped : {"crm_price", "total_lesson", "teacher_id", "teacher_name", "teacher_image"}) {
        EXPECT_FALSE(written.contains(dropped)) << dropped;
    }
}

TEST(CourseRecordsTest, PurchasedCourseKeepsANullPlanAndNamesItsListKind) {
    // An explicit null plan reads as absent and not as a mistyped member, unlike the list holding
    // a number in the failure table.
    const MyCourseData data = MyCourseData::fromJson(Json{{"id", "4"}, {"installmentplan", nullptr}});
    EXPECT_FALSE(data.installmentplan);
    const Json written = data.toJson();
    // The key is written even without a plan, so the stored form keeps its full set of keys and
    // reads back as an equal record.
    EXPECT_TRUE(written.contains("installmentplan") && written["installmentplan"].is_null());
    EXPECT_EQ(MyCourseData::fromJson(written), data);
    // The text includes the type name before the dot, so code comparing these strings must expect
    // the long form and not just "all".
    EXPECT_EQ(toString(MyCourseType::all), "MyCourseType.all");
}

}  // namespace
}  // namespace app
