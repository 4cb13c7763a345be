/*
 * Drives the purchased-course state machine, and the smaller one for the video timetable, against
 * a sandbox server, checking both what they ask for and what they emit. Table cases carry an
 * event, the replies to serve, and the requests and state names expected. The fixture runs each
 * case on a new machine, collects state names through a listener, then reads and clears the
 * server's request log. The remaining tests look at what the table leaves out: query values,
 * configuration switches, overlapping loads and the details held in error states. Server routes
 * and the configuration singletons are shared state, so tests set them before adding the event
 * that depends on them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/bloc/detached_tasks.h"

#include "app/api/network_helper.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/purchased_course/timetable_video_bloc.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "tests/app/classic_course/classic_course_data.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/cloud_test_backend.h"

namespace app::api_test {
namespace {

using classic_test::item;
using classic_test::liveClass;
using classic_test::reply;
using Json = nlohmann::ordered_json;

// The names of PurchasedCourseState's alternatives, in their order.
const char* const kStateNames[] = {"Initial",
                                   "Error",
                                   "SubjectsLoading",
                                   "SubjectsLoaded",
                                   "NoSubjects",
                                   "TopicsLoading",
                                   "TopicsLoaded",
                                   "NoTopics",
                                   "ConceptsLoading",
                                   "RecordedLoading",
                                   "RecordedLoaded",
                                   "NoRecorded",
                                   "LiveUpcomingLoading",
                                   "LiveUpcomingLoaded",
                                   "NoLiveUpcoming",
                                   "CourseTimetableLoading",
                                   "CourseTimetableLoaded",
                                   "NoCourseTimetable",
                                   "CourseTestSeriesLoading",
                                   "CourseTestSeriesLoaded",
                                   "NoCourseTestSeries",
                                   "CourseQuizLoading",
                                   "CourseQuizLoaded",
                                   "NoCourseQuiz",
                                   "CourseRecordedUpcomingLoading",
                                   "CourseRecordedUpcomingLoaded",
                                   "PreviousLiveLoaded",
                                   "NoPreviousLiveData"};
// Compares only the number of names with the number of alternatives. The order must be kept by
// hand, because run() uses the variant's index directly: a new alternative in the middle needs its
// name at the same position.
static_assert(std::size(kStateNames) == std::variant_size_v<PurchasedCourseState>);

// One request: its path and its query fields, names in order.
struct Asked {
    // Carries a leading slash, as the server records it, while the routes in BlocCase::replies are
    // written without one: "get/quiztitlesbycourse" is registered and "/get/quiztitlesbycourse" is
    // expected.
    std::string path;
    // Names only, without values, so a case fails when a field is missing, extra or out of order
    // but not when its value changes. Values are checked in the separate tests further down.
    std::vector<std::string> fields;
    bool operator==(const Asked&) const = default;
};

// Lets a failed comparison print the path and field names instead of raw bytes. It has to stay in
// the same namespace as Asked, since the test library finds it by the argument's type.
std::ostream& operator<<(std::ostream& out, const Asked& asked) {
    out << asked.path << "(";
    for (const auto& field : asked.fields) out << field << " ";
    return out << ")";
}

// One row of the table. The replies are registered before the event is added, and both asked and
// states are compared as whole sequences, so an additional request or emission fails the row as
// well.
struct BlocCase {
    const char* name;
    PurchasedCourseEvent event;
    std::vector<std::pair<std::string, Json>> replies;  // path, body (a null body answers 500)
    std::vector<Asked> asked;
    std::vector<std::string> states;
};

// Builds a timetable entry in which each key is present. The loop first gives them all an empty
// text, and the lines after it replace the ones that need another type, so those replacements must
// stay below the loop or they would be overwritten with "".
Json timeTableClass() {
    Json out = Json::object();
    for (const char* key : {"id",
                            "Title",
                            "material_type",
                            "file_link",
                            "livestream_links",
                            "low_latency_enabled",
                            "meeting_id",
                            "meeting_password",
                            "thumbnail",
                            "course_id",
                            "live_type",
                            "live_status",
                            "exam",
                            "subject",
                            "topic",
                            "concept",
                            "section",
                            "pdf_link",
                            "pdf_link2",
                            "date_and_time",
                            "strtotime",
                            "download_link",
                            "download_link2",
                            "download_links",
                            "links",
                            "encrypted_links",
                            "embed_url",
                            "chat_status",
                            "video_id",
                            "ytFlag",
                            "app_status",
                            "recording_schedule",
                            "recording_hls",
                            "media_id",
                            "free_flag",
                            "open_outside_flag",
                            "is_premiere",
                            "filter",
                            "filter_name",
                            "special_course",
                            "quiz_title_id",
                            "live_quiz_id",
                            "save_flag",
                            "sortingparam",
                            "live_rewind_enable"})
        out[key] = "";
    // Assigning to an existing key of an ordered object keeps its position, so the entry still
    // lists its keys in the order of the loop above.
    for (const char* list : {"livestream_links", "download_links", "links", "encrypted_links"})
        out[list] = Json::array();
    out["low_latency_enabled"] = false;
    out["strtotime"] = 1766000000;
    out["ytFlag"] = 0;
    return out;
}

// The sortingparam is a text here, which the subject cases expect to load; the number 1 in its
// place is expected to give Error. Topics are the other way round: 1 and 2.5 load, while "1" gives
// Error.
const Json kSubject{{"subjectid", "601"},
                    {"subject_name", "Maths"},
                    {"subject_logo", ""},
                    {"sortingparam", "1"},
                    {"is_paid", "1"}};
// Serves two purposes: as the body of a fetched reply, and as the source of the classes handed
// over inside an event. Both kinds of case therefore start from the same one upcoming and one live
// class.
const Json kLiveData{{"upcoming", Json::array({liveClass("2")})}, {"live", Json::array({liveClass("1")})}};
const Json kNoLive{{"upcoming", Json::array()}, {"live", Json::array()}};

// The fields expected when previous classes are asked for one course. Asking for the previous
// classes of all courses is expected to send "start" alone, so those cases spell out their own
// list.
const std::vector<std::string> kPreviousFields{"course_id", "start", "folder_wise_course", "userid"};

// Builds the table afresh on each call. The bodies that should fail are made by changing a single
// thing in a body of the usual shape, so an Error can be traced to that one difference. Two rows
// expect Error for another reason: the concepts load, which sends no request at all, and the live
// load whose second request answers 500.
std::vector<BlocCase> blocCases() {
    Json numberSort = kSubject;
    numberSort["sortingparam"] = 1;
    // A content list must state its total: with the key removed, the load is expected to end in
    // Error even though the list holds an item. An empty list that keeps its total ends in
    // NoRecorded instead.
    Json recordedWithoutTotal = reply(Json::array({item("9")}));
    recordedWithoutTotal.erase("total");
    // Served as the second entry behind a good one, so the case shows that one entry with a text
    // ytFlag fails the whole timetable rather than being skipped.
    Json textYtFlag = timeTableClass();
    textYtFlag["ytFlag"] = "0";
    const Json series{{"id", "41"}, {"title", "Mocks"}, {"logo", ""}};
    const Json quiz{{"id", "77"},
                    {"title", "Quiz"},
                    {"exam", "SSC"},
                    {"datetime", "2026-12-01 10:00:00"},
                    {"datetimestart", "2026-12-01 10:00:00"},
                    {"datetimeend", "2026-12-02 10:00:00"}};
    // Handing these classes to a folder course's load replaces the first request: the case expects
    // only the previous-live request. The same load with an empty value has to fetch them through
    // get/course_contents_by_live_status first.
    CourseLiveUpcomingData carried = CourseLiveUpcomingData::fromJson(kLiveData);
    // Most rows expect a loading state and then one outcome; the previous-live rows expect the
    // outcome alone. There an empty page means NoPreviousLiveData only for all courses at start
    // "0". At start "20", or for a single course, it is still PreviousLiveLoaded. For recorded
    // items, an empty concept leaves conceptid out of the request, while "801" adds it as the last
    // field.
    return {
        {"subjects",
         LoadCourseSubjects{u"61"_qs},
         {{"get/allsubjectfrmlivecourseclass", reply(Json::array({kSubject}), true, false)}},
         {{"/get/allsubjectfrmlivecourseclass", {"courseid"}}},
         {"SubjectsLoading", "SubjectsLoaded"}},
        {"no subjects",
         LoadCourseSubjects{u"61"_qs},
         {{"get/allsubjectfrmlivecourseclass", reply(Json::array(), true, false)}},
         {{"/get/allsubjectfrmlivecourseclass", {"courseid"}}},
         {"SubjectsLoading", "NoSubjects"}},
        {"a subject sorted by a number",
         LoadCourseSubjects{u"61"_qs},
         {{"get/allsubjectfrmlivecourseclass", reply(Json::array({numberSort}), true, false)}},
         {{"/get/allsubjectfrmlivecourseclass", {"courseid"}}},
         {"SubjectsLoading", "Error"}},
        {"topics sorted by whole and real numbers",
         LoadCourseTopics{u"61"_qs, u"601"_qs},
         {{"get/alltopicfrmlivecourseclass",
           reply(Json::array(
                     {{{"topicid", "7"}, {"topic_name", "A"}, {"topic_logo", ""}, {"sortingparam", 1}},
                      {{"topicid", "8"}, {"topic_name", "B"}, {"topic_logo", ""}, {"sortingparam", 2.5}}}),
                 true, false)}},
         {{"/get/alltopicfrmlivecourseclass", {"courseid", "subjectid"}}},
         {"TopicsLoading", "TopicsLoaded"}},
        {"a topic sorted by a text",
         LoadCourseTopics{u"61"_qs, u"601"_qs},
         {{"get/alltopicfrmlivecourseclass",
           reply(Json::array(
                     {{{"topicid", "7"}, {"topic_name", "A"}, {"topic_logo", ""}, {"sortingparam", "1"}}}),
                 true, false)}},
         {{"/get/alltopicfrmlivecourseclass", {"courseid", "subjectid"}}},
         {"TopicsLoading", "Error"}},
        {"no topics",
         LoadCourseTopics{u"61"_qs, u"601"_qs},
         {{"get/alltopicfrmlivecourseclass", reply(Json::array(), true, false)}},
         {{"/get/alltopicfrmlivecourseclass", {"courseid", "subjectid"}}},
         {"TopicsLoading", "NoTopics"}},
        {"recorded items of a whole topic",
         LoadCourseRecorded{u"61"_qs, u"601"_qs, u"701"_qs, u"-1"_qs, {}},
         {{"get/livecourseclassbycoursesubtopconceptapiv3", reply(Json::array({item("9")}), false)}},
         {{"/get/livecourseclassbycoursesubtopconceptapiv3", {"courseid", "subjectid", "topicid", "start"}}},
         {"RecordedLoading", "RecordedLoaded"}},
        {"recorded items of a concept",
         LoadCourseRecorded{u"61"_qs, u"601"_qs, u"701"_qs, u"-1"_qs, u"801"_qs},
         {{"get/livecourseclassbycoursesubtopconceptapiv3", reply(Json::array())}},
         {{"/get/livecourseclassbycoursesubtopconceptapiv3",
           {"courseid", "subjectid", "topicid", "start", "conceptid"}}},
         {"RecordedLoading", "NoRecorded"}},
        {"a content list without total",
         LoadCourseRecorded{u"61"_qs, u"601"_qs, u"701"_qs, u"-1"_qs, {}},
         {{"get/livecourseclassbycoursesubtopconceptapiv3", recordedWithoutTotal}},
         {{"/get/livecourseclassbycoursesubtopconceptapiv3", {"courseid", "subjectid", "topicid", "start"}}},
         {"RecordedLoading", "Error"}},
        {"concepts", LoadCourseConcepts{}, {}, {}, {"ConceptsLoading", "Error"}},
        {"live of a subject-wise course",
         LoadCourseLiveUpcoming{u"-1"_qs, u"61"_qs, false, {}},
         {{"get/live_upcoming_course_classv2", reply(kLiveData)},
          {"get/get_previous_live_videos", reply(Json::array())}},
         {{"/get/live_upcoming_course_classv2", {"courseid", "start"}},
          {"/get/get_previous_live_videos", kPreviousFields}},
         {"LiveUpcomingLoading", "LiveUpcomingLoaded"}},
        {"live of a folder course handed its classes",
         LoadCourseLiveUpcoming{u"-1"_qs, u"61"_qs, true, carried},
         {{"get/get_previous_live_videos", reply(Json::array())}},
         {{"/get/get_previous_live_videos", kPreviousFields}},
         {"LiveUpcomingLoading", "LiveUpcomingLoaded"}},
        {"live of a folder course that fetches its classes",
         LoadCourseLiveUpcoming{u"-1"_qs, u"61"_qs, true, {}},
         {{"get/course_contents_by_live_status", reply(kLiveData)},
          {"get/get_previous_live_videos", reply(Json::array())}},
         {{"/get/course_contents_by_live_status", {"course_id", "start", "live_status"}},
          {"/get/get_previous_live_videos", kPreviousFields}},
         {"LiveUpcomingLoading", "LiveUpcomingLoaded"}},
        {"no live, upcoming or previous classes",
         LoadCourseLiveUpcoming{u"-1"_qs, u"61"_qs, false, {}},
         {{"get/live_upcoming_course_classv2", reply(kNoLive)},
          {"get/get_previous_live_videos", reply(Json::array())}},
         {{"/get/live_upcoming_course_classv2", {"courseid", "start"}},
          {"/get/get_previous_live_videos", kPreviousFields}},
         {"LiveUpcomingLoading", "NoLiveUpcoming"}},
        {"a failed previous-live request fails the live load",
         LoadCourseLiveUpcoming{u"-1"_qs, u"61"_qs, false, {}},
         {{"get/live_upcoming_course_classv2", reply(kLiveData)}, {"get/get_previous_live_videos", nullptr}},
         {{"/get/live_upcoming_course_classv2", {"courseid", "start"}},
          {"/get/get_previous_live_videos", kPreviousFields}},
         {"LiveUpcomingLoading", "Error"}},
        {"test series",
         LoadCourseTestSeries{u"-1"_qs, u"61"_qs, true},
         {{"get/test_seriesbycourseid",
           Json{{"status", 200}, {"message", "ok"}, {"data", Json::array({series})}}}},
         {{"/get/test_seriesbycourseid", {"courseid", "start", "userid", "folder_wise_course"}}},
         {"CourseTestSeriesLoading", "CourseTestSeriesLoaded"}},
        {"no test series",
         LoadCourseTestSeries{u"-1"_qs, u"61"_qs, false},
         {{"get/test_seriesbycourseid", Json{{"status", 200}, {"message", "ok"}, {"data", Json::array()}}}},
         {{"/get/test_seriesbycourseid", {"courseid", "start", "userid", "folder_wise_course"}}},
         {"CourseTestSeriesLoading", "NoCourseTestSeries"}},
        {"quizzes",
         LoadCourseQuiz{u"61"_qs},
         {{"get/quiztitlesbycourse", reply(Json::array({quiz}), true, false)}},
         {{"/get/quiztitlesbycourse", {"courseid", "userid"}}},
         {"CourseQuizLoading", "CourseQuizLoaded"}},
        {"time table",
         LoadCourseTimeTable{u"0"_qs, u"61"_qs},
         {{"get/upcomingcourse_class_by_courseidv2", reply(Json::array({timeTableClass()}))}},
         {{"/get/upcomingcourse_class_by_courseidv2", {"courseid", "start"}}},
         {"CourseTimetableLoading", "CourseTimetableLoaded"}},
        {"a time table with ytFlag as text",
         LoadCourseTimeTable{u"0"_qs, u"61"_qs},
         {{"get/upcomingcourse_class_by_courseidv2", reply(Json::array({timeTableClass(), textYtFlag}))}},
         {{"/get/upcomingcourse_class_by_courseidv2", {"courseid", "start"}}},
         {"CourseTimetableLoading", "Error"}},
        {"recorded and upcoming",
         LoadCourseRecordedUpcoming{u"0"_qs, u"61"_qs},
         {{"get/recorded_upcoming_course_classv2",
           reply(Json{{"upcoming", Json::array()}, {"recorded", Json::array()}})}},
         {{"/get/recorded_upcoming_course_classv2", {"courseid", "start"}}},
         {"CourseRecordedUpcomingLoading", "CourseRecordedUpcomingLoaded"}},
        {"a first empty page of all previous classes",
         LoadCoursePreviousLive{u"0"_qs, u"61"_qs, false, false, {}},
         {{"get/get_previous_live_videos", reply(Json::array())}},
         {{"/get/get_previous_live_videos", {"start"}}},
         {"NoPreviousLiveData"}},
        {"a later empty page of all previous classes",
         LoadCoursePreviousLive{u"20"_qs, u"61"_qs, false, false, {}},
         {{"get/get_previous_live_videos", reply(Json::array())}},
         {{"/get/get_previous_live_videos", {"start"}}},
         {"PreviousLiveLoaded"}},
        {"an empty page of a course's previous classes",
         LoadCoursePreviousLive{u"0"_qs, u"61"_qs, false, true, {}},
         {{"get/get_previous_live_videos", reply(Json::array())}},
         {{"/get/get_previous_live_videos", kPreviousFields}},
         {"PreviousLiveLoaded"}},
    };
}

// Adds a signed-in user and a network helper to the shared API fixture. Tests that need to look at
// a machine after its run can have it handed back by run().
class PurchasedCourseBlocTest : public ApiTest {
protected:
    // The session is stored after the base set-up and before any load. Its id "501" is the userid
    // that later tests expect to find in the requests.
    void SetUp() override {
        ApiTest::SetUp();
        LocalRepo::setUserData(cloud_test::CloudTestBackend::session("501"));
    }

    // Runs `event` on a new machine until it stops emitting; the states' names in order.
    std::vector<std::string> run(const PurchasedCourseEvent& event,
                                 std::shared_ptr<PurchasedCourseBloc>* kept = nullptr) {
        // A new machine for each run keeps the cases independent: neither the state nor an
        // unfinished load of the case before can add names to this one.
        auto bloc = std::make_shared<PurchasedCourseBloc>(helper);
        std::vector<std::string> names;
        // Listening starts before the event is added, otherwise the loading state could be missed.
        // The expected lists do not contain Initial, so only emissions count, not the state the
        // machine starts in. The callback writes into names, which is declared first and so
        // outlives the subscription.
        auto subscription = bloc->listen(
            [&names](const PurchasedCourseState& state) { names.push_back(kStateNames[state.index()]); });
        // The wait that follows ends on a name without "Loading" in it: "SubjectsLoading" keeps it
        // going, "SubjectsLoaded" or "Error" ends it. Its result is not checked here; after a
        // timeout the names gathered so far are returned, and the caller's comparison fails on
        // them.
        bloc->add(event);
        // Until an outcome: a state that is not a loading one.
        testing_support::waitUntil(
            [&] { return !names.empty() && names.back().find("Loading") == std::string::npos; });
        // Keeps the loop going a little after the outcome so that a surplus state would still be
        // recorded. Without it, a load that emitted twice could pass.
        testing_support::spin(std::chrono::milliseconds(30));
        // Sharing ownership lets the caller read state() after this function returns; otherwise
        // the local pointer's share ends here.
        if (kept) *kept = bloc;
        return names;
    }

    // Turns the server's log into comparable entries, in the order in which the requests arrived.
    std::vector<Asked> asked() {
        std::vector<Asked> out;
        for (const auto& request : server.requests()) {
            Asked one{request.path, {}};
            for (const auto& [name, value] : request.query) one.fields.push_back(name);
            out.push_back(one);
        }
        // Empties the log so that the next row sees only its own requests. A second call without a
        // load in between returns an empty list, so take the result once.
        server.clearRequests();
        return out;
    }

    // Initialised while the fixture is constructed, which is before SetUp() runs, so it must not
    // depend on the session stored there.
    NetworkHelper helper{client};
};

// Several rows use the same path with different bodies, so each row depends on its newly added
// routes answering in place of those left by earlier rows.
TEST_F(PurchasedCourseBlocTest, EachLoadAsksItsFieldsInOrderAndEmitsItsStates) {
    for (const BlocCase& c : blocCases()) {
        SCOPED_TRACE(c.name);
        for (const auto& [path, body] : c.replies)
            server.addRoute("GET", path,
                            body.is_null() ? sandbox::SandboxResponse::json({{"message", "down"}}, 500)
                                           : sandbox::SandboxResponse::json(body));
        // The run has to come before asked(), which reads the log that the run fills. Both checks
        // let the test continue, so one failing row does not hide the others, and the trace names
        // the row.
        EXPECT_EQ(run(c.event), c.states);
        EXPECT_EQ(asked(), c.asked);
    }
}

// Covers the values the table ignores, and the difference between having no previous classes and
// hiding them. The live lists are empty in both halves, so the previous list alone decides the
// outcome.
TEST_F(PurchasedCourseBlocTest, QueryValuesAndTheHiddenPreviousList) {
    server.addRoute("GET", "get/live_upcoming_course_classv2",
                    sandbox::SandboxResponse::json(reply(kNoLive)));
    server.addRoute("GET", "get/get_previous_live_videos",
                    sandbox::SandboxResponse::json(reply(Json::array({item("3")}))));
    std::shared_ptr<PurchasedCourseBloc> bloc;
    run(LoadCourseLiveUpcoming{u"-1"_qs, u"61"_qs, false, {}}, &bloc);
    // A copy of the log, with the class request at index 0 and the previous-live request at index
    // 1. The size is asserted before indexing, since a missing second request would otherwise be
    // read out of bounds.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The event says start "-1", yet the previous-live request is expected to begin at "0": the
    // event's start is not passed on to it.
    EXPECT_EQ(requests[1].param("start"), "0");
    EXPECT_EQ(requests[1].param("folder_wise_course"), "0");
    EXPECT_EQ(requests[1].param("userid"), "501");
    // Only previous classes: loaded, with them.
    const auto* loaded = std::get_if<LiveUpcomingLoaded>(&bloc->state());
    ASSERT_TRUE(loaded);
    // The one item served is enough for a loaded state. With this list empty too, the table
    // expects NoLiveUpcoming.
    EXPECT_EQ(loaded->previous.size(), 1u);
    EXPECT_EQ(loaded->courseId, u"61"_qs);

    // The second half serves the same replies and changes only the configuration, so the empty
    // previous list can come only from the switch.
    ConfigurationModel config;
    config.course.HIDE_PREVIOUS_LIVE = "1";
    LocalRepo::setConfiguration(config);
    FlavorConfig::instance().remoteAppConfig = nullptr;
    run(LoadCourseLiveUpcoming{u"-1"_qs, u"61"_qs, false, {}}, &bloc);
    // Must be fetched again: run() has put a new machine into bloc, and the earlier pointer
    // referred to the state of the one it replaced.
    loaded = std::get_if<LiveUpcomingLoaded>(&bloc->state());
    ASSERT_TRUE(loaded) << "hidden previous classes still give a loaded state, not NoLiveUpcoming";
    EXPECT_TRUE(loaded->previous.empty());
}

// Loads are not queued: the reply that arrives last decides, and errors name their load.
TEST_F(PurchasedCourseBlocTest, TheLaterReplyDecidesAndErrorsNameTheirLoad) {
    // The first load's reply is the slow one, whichever of the two requests the server sees first.
    std::atomic<int> served = 0;
    // The handler counts requests and picks the delay from the course id. The counter is atomic
    // because the server may call the handler from another thread than the one that reads it.
    server.addRoute("GET", "get/test_seriesbycourseid", [&served](const sandbox::RecordedRequest& request) {
        ++served;
        // Course 61 is asked for first and answered about 250 ms later, course 62 is asked for
        // some 30 ms in and answered at once. The reply for 61 therefore arrives last and must be
        // the final state.
        if (request.param("courseid") == "61") std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", Json::array()}});
    });
    auto bloc = std::make_shared<PurchasedCourseBloc>(helper);
    bloc->add(LoadCourseTestSeries{u"-1"_qs, u"61"_qs, false});
    // Gives the first load time to get under way before the second is added.
    testing_support::spin(std::chrono::milliseconds(30));
    bloc->add(LoadCourseTestSeries{u"-1"_qs, u"62"_qs, false});
    // Waiting for a NoCourseTestSeries state would not do, because the reply for 62 already
    // produces one. Waiting until no detached task runs covers both loads, and the short spin
    // after it lets the last emission be handled.
    testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; });
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(served, 2);
    const auto* last = std::get_if<NoCourseTestSeries>(&bloc->state());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->courseId, u"61"_qs);

    server.addRoute("GET", "get/get_previous_live_videos",
                    sandbox::SandboxResponse::json({{"message", "x"}}, 500));
    // The machine is in NoCourseTestSeries at this point, so the wait for an error cannot be met
    // by an older state. The error has to carry both the kind of load and the course, as several
    // loads share one error type.
    bloc->add(LoadCoursePreviousLive{u"20"_qs, u"61"_qs, false, true, {}});
    testing_support::waitUntil([&] { return std::holds_alternative<PurchasedCourseError>(bloc->state()); });
    const auto* error = std::get_if<PurchasedCourseError>(&bloc->state());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->load, PurchasedCourseLoad::previousLive);
    EXPECT_EQ(error->courseId, u"61"_qs);
}

// Sends three loads through one machine, each expected to end in a different state from the one
// before, so that no wait can succeed on a leftover state.
TEST_F(PurchasedCourseBlocTest, TheVideoTimeTableAsksForFreeClassesAndNeedsMsg) {
    FlavorConfig::instance().remoteAppConfig = nullptr;
    server.addRoute("GET", "get/purchasedlivecourseclassbytypev2",
                    sandbox::SandboxResponse::json(reply(Json::array({liveClass("1")}), true, false)));
    auto bloc = std::make_shared<TimetableVideoBloc>(helper);
    bloc->add(LoadVideoTimetable{u"1"_qs});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<VideoTimetableLoaded>(bloc->state()); }));
    // Compares the whole query, names, values and order. Without a remote configuration
    // include_free_classes is "0".
    auto request = lastRequest();
    EXPECT_EQ(request.query,
              (sandbox::Fields{{"userid", "501"}, {"type", "1"}, {"include_free_classes", "0"}}));

    // The configuration is put in place before the next load is added, which is then expected to
    // send "1". The same load also gets a reply built with a different flag, so one request covers
    // both the switch and the error.
    auto config = std::make_shared<ConfigurationModel>();
    config->course.SHOW_LIVE_FREE_CLASS_IN_TIMETABLE = "1";
    FlavorConfig::instance().remoteAppConfig = config;
    server.addRoute("GET", "get/purchasedlivecourseclassbytypev2",
                    sandbox::SandboxResponse::json(reply(Json::array({liveClass("1")}), false, false)));
    bloc->add(LoadVideoTimetable{u"1"_qs});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<VideoTimetableError>(bloc->state()); }));
    EXPECT_EQ(lastRequest().param("include_free_classes"), "1");
    // The instance is shared by the whole process, so it is reset for the last load and for tests
    // that run later.
    FlavorConfig::instance().remoteAppConfig = nullptr;

    // An empty list in a reply of the accepted form gives VideoTimetableNoData, which is distinct
    // from the error above.
    server.addRoute("GET", "get/purchasedlivecourseclassbytypev2",
                    sandbox::SandboxResponse::json(reply(Json::array(), true, false)));
    bloc->add(LoadVideoTimetable{u"1"_qs});
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<VideoTimetableNoData>(bloc->state()); }));
}

}  // namespace
}  // namespace app::api_test
