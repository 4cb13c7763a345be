/*
 * Checks how a stored download entry is read from JSON, written back and compared, and how the
 * course group inside it gets its identity. The tests share storedEntry, which builds a complete
 * valid entry and applies a small JSON patch, so a case states just the member it changes. The
 * first test covers input that reads well, the second input that must throw, and the last compares
 * groups built from a course, a test series and stored JSON.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/models/all_course_data.h"
#include "app/models/download_object.h"
#include "app/models/json_read_error.h"
#include "app/models/test_series_data.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A stored entry of an earlier run, with `members` replacing or adding to its own.
Json storedEntry(const char* members = "{}") {
    Json entry = Json::parse(R"({"id":"p1","name":"Notes","imageLink":"i","downloadLink":"https://cdn/p1.pdf",
        "type":"PDF","savedPath":"/d/Notes.pdf","saveFlag":"0","progress":"0","m3u8Path":"",
        "courseWiseDownloadData":{"thumbnail":"t","type":"12","name":"Maths"}})");
    const Json changes = Json::parse(members);
    for (const auto& [key, value] : changes.items()) {
        // Null has to remain usable as a value, so removal needs its own marker:
        // {"imageLink":null} stores null, while the marker erases the key. A nested object
        // replaces the old one whole instead of merging with it.
        if (value.is_string() && value.get<std::string>() == "<drop>")
            entry.erase(key);
        else
            entry[key] = value;
    }
    return entry;
}

TEST(DownloadRecordsTest, StoredEntriesReadWithTheListsQuirksAndWriteBackTheSame) {
    struct Case {
        const char* members;
        const char* imageLink;
        std::int64_t progress;
        // What the entry writes for the changed members.
        const char* writtenImage;
        const char* writtenProgress;
    };
    const Case cases[] = {
        {R"({"imageLink":"<drop>"})", "", 0, "", "0"},
        {R"({"imageLink":null})", "", 0, "", "0"},
        {R"({"saveFlag":"1"})", "i", 0, "i", "0"},
        {R"({"progress":"100"})", "i", 100, "i", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        const DownloadObject entry = DownloadObject::fromJson(storedEntry(c.members));
        EXPECT_EQ(entry.imageLink, c.imageLink);
        EXPECT_EQ(entry.progress, c.progress);
        // Expected for the case that stores "1" as well: the stored flag does not survive reading.
        EXPECT_EQ(entry.saveFlag, "0");
        const Json written = entry.toJson();
        EXPECT_EQ(written["imageLink"], c.writtenImage);
        EXPECT_EQ(written["saveFlag"], "0");
        // A text, as earlier runs stored it.
        EXPECT_EQ(written["progress"], c.writtenProgress);
        EXPECT_EQ(DownloadObject::fromJson(written), entry);
    }
}

TEST(DownloadRecordsTest, AMissingOrMistypedRequiredMemberFailsTheEntry) {
    // Progress must be text holding a whole number: "100" reads as 100 in the test before, while
    // the number 100, "12%" and "" throw. The last patch leaves out the group's thumbnail, so a
    // gap inside the nested object fails the whole entry.
    for (const char* members :
         {R"({"id":"<drop>"})", R"({"downloadLink":7})", R"({"progress":100})", R"({"progress":"12%"})",
          R"({"progress":""})", R"({"courseWiseDownloadData":"x"})",
          R"({"courseWiseDownloadData":{"type":"12","name":"Maths"}})"}) {
        EXPECT_THROW(DownloadObject::fromJson(storedEntry(members)), JsonReadError) << members;
    }
    // m3u8Path may be missing or null: written back as null.
    EXPECT_TRUE(
        DownloadObject::fromJson(storedEntry(R"({"m3u8Path":"<drop>"})")).toJson()["m3u8Path"].is_null());
}

TEST(DownloadRecordsTest, GroupsOfOneCourseAreEqualAndHashAlikeAndOthersHasItsFixedForm) {
    AllCourseData course;
    course.id = Json("12");
    course.courseName = Json("Maths");
    course.courseThumbnail = Json("t");
    TestSeriesData series;
    series.id = Json("ts4");
    series.title = Json("Mock tests");
    series.logo = Json("l");

    const CourseWiseDownloadData fromCourse = CourseWiseDownloadData::fromCourse(course);
    const CourseWiseDownloadData stored =
        CourseWiseDownloadData::fromJson(storedEntry()["courseWiseDownloadData"]);
    // The course's id "12" lands in the group's type. Equal groups must hash alike, or a hash
    // container could hold one course twice.
    EXPECT_EQ(fromCourse, stored);
    EXPECT_EQ(fromCourse.hash(), stored.hash());
    EXPECT_NE(fromCourse, CourseWiseDownloadData::fromTestSeries(series));
    EXPECT_EQ(CourseWiseDownloadData::fromTestSeries(series).toJson().dump(),
              R"({"thumbnail":"l","type":"ts4","name":"Mock tests"})");
    EXPECT_EQ(CourseWiseDownloadData::others().toJson().dump(),
              R"({"thumbnail":"","type":"others","name":"Others"})");
    EXPECT_EQ(stored.toString(), "CourseWiseDownloadData(thumbnail: t, type: 12, name Maths)");

    // Entries differing only in progress are different downloads' states.
    DownloadObject a = DownloadObject::fromJson(storedEntry());
    DownloadObject b = a;
    b.markAsComplete();
    EXPECT_NE(a, b);
    EXPECT_EQ(b.progress, 100);
    // Searching backwards from position 0 can match only at the start, so 0 means the text begins
    // with this prefix.
    EXPECT_EQ(a.toString().rfind("DownloadObject(id: p1, name: Notes", 0), 0u);
}

}  // namespace
}  // namespace app
