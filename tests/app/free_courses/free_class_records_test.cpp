/*
 * Pins down how the free-course replies turn from JSON into records. Small builders make one valid
 * item per kind, wrap it in a reply and change or drop single members, so each case differs from a
 * readable reply in one known way. A table then feeds the variants to the readers and checks only
 * whether they throw JsonReadError. The remaining tests cover the time conversion, the mapping of
 * a recorded item to a content item, and the settings record's text, JSON and equality.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/flavors/free_course_config.h"
#include "app/models/course_record_data.h"
#include "app/models/featured_class_response.h"
#include "app/models/free_course_live_upcoming_response.h"
#include "app/models/free_course_recorded_response.h"
#include "app/models/free_course_subject_response.h"
#include "app/models/free_course_topic_response.h"
#include "app/models/free_courses_response.h"
#include "app/models/json_read_error.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A readable live item: `strtotime` is a number while the ids and flags are text. The cases that
// drop it or set it to null show that it is optional, but text in its place is refused.
Json liveClass() {
    return Json::parse(R"({"id":"401","Title":"T","material_type":"VIDEO","file_link":"f","thumbnail":"",
        "live_status":"1","exam_id":"11","subject":"","topic":"","concept":"","section":"",
        "date_and_time":"2026-12-16 09:00","strtotime":1766224800,"download_link":"","recording_schedule":"",
        "ypdf_link":"","save_flag":"1"})");
}

// Nearly every member has its own value, such as d, r, y and y2, so a conversion that mixes up two
// members shows in the comparison.
Json recordedClass() {
    return Json::parse(R"({"id":"501","Title":"T","material_type":"PDF","file_link":"f","thumbnail":"th",
        "live_status":"0","exam_id":"11","subject":"21","topic":"31","concept":"c","section":"s",
        "date_and_time":"2026-12-01 10:00","download_link":"d","recording_schedule":"r","ypdf_link":"y",
        "ypdf_link2":"y2","save_flag":"1"})");
}

// The counts `views` and `likes` are text here, and a number in their place makes the read fail.
Json featuredClass() {
    return Json::parse(R"({"id":"1","link":"abc","title":"T","date_and_time":"","live_status":"0",
        "download_link":"","views":"1","likes":"2","videoid":"abc","published":"2026-12-01T10:00:00Z",
        "duration":"1:00"})");
}

// Wraps one item as a reply. The flags leave out msg, message and total in that order, and a
// dropped member is absent, not null. For example, envelope(exam, false, true, false) has just
// status, data and message.
Json envelope(Json item, bool msg = true, bool message = true, bool total = true) {
    Json out{{"status", 200}};
    if (msg) out["msg"] = "ok";
    out["data"] = Json::array({std::move(item)});
    if (message) out["message"] = "ok";
    if (total) out["total"] = 1;
    return out;
}

// Takes the object by value, so the caller's sample stays intact and can be reused by the next
// case.
Json with(Json object, const std::string& key, Json value) {
    // Discarded stands for removal because null is itself a value under test: kGone erases
    // `strtotime`, while nullptr keeps the key with a null in it.
    if (value.is_discarded())
        object.erase(key);
    else
        object[key] = std::move(value);
    return object;
}

const Json kGone = Json(Json::value_t::discarded);

// Each reply reads or fails whole: the required members and their kinds, reply by reply.
TEST(FreeClassRecords, RepliesReadOrFailWhole) {
    // `read` hides the reply type behind one signature so that all the readers fit in a single
    // table; `reads` tells whether the reply must be accepted.
    struct Case {
        const char* what;
        std::function<void(const Json&)> read;
        Json reply;
        bool reads;
    };
    // The parsed record is dropped on purpose, as these cases ask only whether reading throws.
    const auto exams = [](const Json& j) { (void)FreeCoursesResponse::fromJson(j); };
    const auto subjects = [](const Json& j) { (void)FreeCourseSubjectResponse::fromJson(j); };
    const auto topics = [](const Json& j) { (void)FreeCourseTopicResponse::fromJson(j); };
    const auto live = [](const Json& j) { (void)FreeCourseLiveUpcomingResponse::fromJson(j); };
    const auto recorded = [](const Json& j) { (void)FreeCourseRecordedResponse::fromJson(j); };
    const auto featured = [](const Json& j) { (void)FeaturedClassResponse::fromJson(j); };
    // `totalvideos` is a number but `sortingparam` is text; the cases swap the kind of each, and
    // both swaps must fail, so no conversion between text and number takes place.
    const Json exam = Json::parse(
        R"({"id":"11","exam_name":"E","exam_category":"C","exam_logo":"","sortingparam":"1","totalvideos":3})");
    const Json subject =
        Json::parse(R"({"subjectid":"21","subjectname":"S","subjectlogo":"","sortingparam":"1"})");
    const Json topic = Json::parse(R"({"topicid":"31","topicname":"T","topiclogo":"","sortingparam":"1"})");
    // The exam list is the one reply here that reads without msg. The subject and topic lists need
    // msg but not total, whereas a live list without total fails.
    const Case cases[] = {
        {"an exam list needs neither msg nor total", exams, envelope(exam, false, true, false), true},
        {"totalvideos as text", exams, envelope(with(exam, "totalvideos", "3"), false, true, false), false},
        {"an exam list without message", exams, envelope(exam, false, false, false), false},
        {"a subject list", subjects, envelope(subject, true, true, false), true},
        {"a subject list without msg", subjects, envelope(subject, false, true, false), false},
        {"a subject list without message", subjects, envelope(subject, true, false, false), false},
        {"a topic list without msg", topics, envelope(topic, false, true, false), false},
        {"a sortingparam as a number", topics, envelope(with(topic, "sortingparam", 1), true, true, false),
         false},
        {"a live list", live, envelope(liveClass()), true},
        {"a live class without strtotime", live, envelope(with(liveClass(), "strtotime", kGone)), true},
        {"a live class with a null strtotime", live, envelope(with(liveClass(), "strtotime", nullptr)), true},
        {"a live class with strtotime as text", live, envelope(with(liveClass(), "strtotime", "1766224800")),
         false},
        {"a live list without msg", live, envelope(liveClass(), false), false},
        {"a live list without total", live, envelope(liveClass(), true, true, false), false},
        {"a live class with a null title", live, envelope(with(liveClass(), "Title", nullptr)), false},
        {"a recorded list", recorded, envelope(recordedClass()), true},
        {"a recorded class without ypdf_link2", recorded,
         envelope(with(recordedClass(), "ypdf_link2", kGone)), false},
        {"a recorded list without msg", recorded, envelope(recordedClass(), false), false},
        {"a recorded list whose data is an object", recorded,
         with(envelope(recordedClass()), "data", recordedClass()), false},
        {"featured classes", featured, envelope(featuredClass()), true},
        {"a published time with an offset", featured,
         envelope(with(featuredClass(), "published", "2026-12-05T10:00:00+05:30")), true},
        {"a published time that is no ISO 8601 date", featured,
         envelope(with(featuredClass(), "published", "05/12/2026")), false},
        {"featured classes without msg", featured, envelope(featuredClass(), false), false},
        {"a featured view count as a number", featured, envelope(with(featuredClass(), "views", 1)), false},
    };
    for (const Case& c : cases) {
        // A refusal has to be a JsonReadError; a different exception escaping from the JSON
        // library would fail the case too.
        if (c.reads)
            EXPECT_NO_THROW(c.read(c.reply)) << c.what;
        else
            EXPECT_THROW(c.read(c.reply), JsonReadError) << c.what;
    }
}

TEST(FreeClassRecords, PublishedIsReadAsAMomentAndWrittenAsIso8601) {
    // 10:00 at an offset of +05:30 is 10:00 minus 5 h 30 min, so 04:30 UTC on the same day.
    const FeaturedClassData video =
        FeaturedClassData::fromJson(with(featuredClass(), "published", "2026-12-05T10:00:00+05:30"));
    // QDateTime equality compares moments, so this alone would not show which zone the value is
    // kept in; the written form below must come out in UTC, with milliseconds and a Z.
    EXPECT_EQ(video.published, QDateTime(QDate(2026, 12, 5), QTime(4, 30), Qt::UTC));
    EXPECT_EQ(video.toJson()["published"], "2026-12-05T04:30:00.000Z");
}

// A free recorded item becomes a content item that the PDF card can show: its texts, the file
// link doubled as the PDF link, and no time stamp, course or exam.
TEST(FreeClassRecords, ContentItemOfAFreeRecordedClass) {
    // Two steps, as in use: the reply's item is read into its own record first and then converted,
    // so a failure in either one ends the test.
    const CourseRecordData item =
        CourseRecordData::fromFreeCourseRecordedData(FreeCourseRecordedData::fromJson(recordedClass()));
    // Comparing with Json values checks the kind along with the content: the text 501 does not
    // equal the number 501.
    EXPECT_EQ(item.id, Json("501"));
    EXPECT_EQ(item.materialType, Json("PDF"));
    EXPECT_EQ(item.fileLink, Json("f"));
    // Both are "f". The sample's ypdf_link is "y", so this also shows that the PDF link does not
    // come from there.
    EXPECT_EQ(item.pdfLink, item.fileLink);
    EXPECT_EQ(item.dateAndTime, Json("2026-12-01 10:00"));
    EXPECT_EQ(item.downloadLink, Json("d"));
    EXPECT_EQ(item.concept_, Json("c"));
    EXPECT_EQ(item.recordingSchedule, Json("r"));
    EXPECT_EQ(item.saveFlag, Json("1"));
    EXPECT_FALSE(item.strtotime);
    EXPECT_FALSE(item.courseId);
    // The sample does have exam_id 11, so an empty value means that the conversion leaves it out,
    // not that the source lacked it.
    EXPECT_FALSE(item.exam);
    EXPECT_FALSE(item.pdfLink2) << "the free item's own notes links are not carried";
    EXPECT_FALSE(item.lowLatencyEnabled);
    // The link collections have to be present but empty, so code that loops over them finds
    // nothing to show.
    EXPECT_TRUE(item.links.empty() && item.downloadLinks.empty() && item.encryptedLinks.empty() &&
                item.livestreamLinks.empty());
}

TEST(FreeClassRecords, TheSectionsSettingRecord) {
    const FreeCourseConfig both;
    // The comparison is on the dumped text, so the order of the members counts as well as their
    // values; a default-made record has both switches on.
    EXPECT_EQ(both.toJson().dump(), R"({"showLive":true,"showRecorded":true})");
    EXPECT_EQ(both.toString(), u"FreeCourseConfig(showLive: true, showRecorded: true)"_qs);
    const FreeCourseConfig noLive{false, true};
    EXPECT_EQ(noLive.toString(), u"FreeCourseConfig(showLive: false, showRecorded: true)"_qs);
    EXPECT_NE(both, noLive);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(noLive, (FreeCourseConfig{false, true}));
}

}  // namespace
}  // namespace app
