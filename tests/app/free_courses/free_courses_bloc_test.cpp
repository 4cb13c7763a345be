/*
 * Checks the section's state machines without any page: an event goes in, the emitted states are
 * recorded in order, and the sandbox's request log shows the query that was sent. The
 * fixture-based tests share `run` for the first half and `lastTo` for the second. Empty lists,
 * unreadable replies and server errors must each end in a state of their own. The last test needs
 * no server, as it only asks a static function whether a state belongs to a given load and exam.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/free_courses/featured_classes_bloc.h"
#include "app/blocs/free_courses/free_course_subject_bloc.h"
#include "app/blocs/free_courses/free_courses_bloc.h"
#include "tests/app/free_courses/free_classes_fixture.h"

namespace free_classes_test {
namespace {

using app::FreeCoursesBloc;
using app::FreeCoursesLoad;

// Every state a machine emits, in order.
template <typename Machine>
struct Recorder {
    // The listener captures `this`, so a recorder has to stay where it was built for as long as it
    // is subscribed.
    explicit Recorder(Machine& machine)
        : subscription(
              machine.listen([this](const typename Machine::StateType& s) { states.push_back(s); })) {}
    // Declared before the subscription on purpose: members are built in this order and destroyed
    // in reverse, so the vector exists before the first state can arrive and outlives the
    // subscription that writes to it.
    std::vector<typename Machine::StateType> states;
    platform::Subscription subscription;
};

// Adds the two helpers to the signed-in fixture; the tests make their own machines over its
// network, so no page's events mix into the recorded states.
class FreeCoursesBlocTest : public FreeClassesTest {
protected:
    // Sends one event and returns what the machine emitted. The default count of 2 stands for a
    // loading state followed by its outcome. If the wait runs out the list is simply shorter,
    // which is why callers check the size before indexing.
    template <typename Machine>
    std::vector<typename Machine::StateType> run(Machine& machine, typename Machine::EventType event,
                                                 std::size_t count = 2) {
        // Subscribed before the event is added, otherwise the loading state could be missed.
        Recorder<Machine> recorder(machine);
        machine.add(std::move(event));
        testing_support::waitUntil([&] { return recorder.states.size() >= count; });
        // Leaves time for a surplus state to show up; without it a size of exactly 2 would prove
        // little, as the wait ends at the second state.
        testing_support::spin(std::chrono::milliseconds(20));
        return recorder.states;
    }
    // Searches from the newest request back, so repeated loads of one path yield the latest.
    // Logged paths begin with a slash while callers pass them without one. With no match the
    // result is an empty request.
    sandbox::RecordedRequest lastTo(const std::string& path) {
        const auto all = server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == "/" + path) return *it;
        return {};
    }
};

// Each load: its loading state, then its list, with the query the Part's table gives.
TEST_F(FreeCoursesBlocTest, EachLoadSendsItsQueryAndEmitsLoadingThenItsList) {
    FreeCoursesBloc bloc(network);
    auto states = run(bloc, app::LoadExamList{});
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<app::ExamListLoading>(states[0]));
    ASSERT_TRUE(std::holds_alternative<app::ExamListLoaded>(states[1]));
    EXPECT_EQ(std::get<app::ExamListLoaded>(states[1]).exams.size(), 3u) << "the machine filters nothing";
    EXPECT_TRUE(lastTo("get/examslist").query.empty());

    states = run(bloc, app::LoadFreeCourseLiveClasses{u"0"_qs, u"11"_qs, u"1"_qs});
    ASSERT_EQ(states.size(), 2u);
    // Compares the whole state, so the loading state must already carry exam 11, not just be of
    // the right type.
    EXPECT_EQ(states[0], app::FreeCoursesState(app::FreeCoursesLiveClassesLoading{u"11"_qs}));
    ASSERT_TRUE(std::holds_alternative<app::FreeCoursesLiveClassesLoaded>(states[1]));
    EXPECT_EQ(lastTo("get/youtubeclassbyexamandtypev2").query,
              (sandbox::Fields{{"start", "0"}, {"examid", "11"}, {"type", "1"}}));

    app::FreeCourseSubjectBloc subject(network);
    // The event's order is exam, subject, topic: 11, 21 and 31 must come out as examid, subjectid
    // and topicid. `start` is not in the event, so the machine itself adds the -1.
    auto recorded = run(subject, app::LoadFreeCourseRecorded{u"11"_qs, u"21"_qs, u"31"_qs});
    ASSERT_EQ(recorded.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<app::FreeCourseRecordedLoaded>(recorded[1]));
    EXPECT_EQ(std::get<app::FreeCourseRecordedLoaded>(recorded[1]).items.size(), 5u);
    EXPECT_EQ(lastTo("get/youtubeclassbyexamsubtopconceptapiv2").query,
              (sandbox::Fields{{"subjectid", "21"}, {"examid", "11"}, {"topicid", "31"}, {"start", "-1"}}));
    (void)run(subject, app::LoadFreeCourseTopics{u"11"_qs, u"21"_qs});
    EXPECT_EQ(lastTo("get/youtubeclasstopicapi").query,
              (sandbox::Fields{{"subjectid", "21"}, {"examid", "11"}}));
}

// An empty list is the no-data state, never an empty loaded one; a reply that does not read is
// the error state with the reader's text, and the answer's own status is not looked at.
TEST_F(FreeCoursesBlocTest, EmptyListsAndUnreadableRepliesEndInTheirStates) {
    FreeCoursesBloc bloc(network);
    // Exam 13 has empty lists, and `back` looks at the final state only, as the loading state
    // before it is covered above.
    EXPECT_EQ(run(bloc, app::LoadFreeCourseLiveUpcoming{u"0"_qs, u"13"_qs}).back(),
              app::FreeCoursesState(app::NoFreeCoursesLiveUpcoming{u"13"_qs}));
    EXPECT_EQ(run(bloc, app::LoadFreeCourseSubject{u"13"_qs}).back(),
              app::FreeCoursesState(app::NoFreeCoursesSubject{}));

    // Two things are off here: the body says status 500, and `totalvideos` is text. The error must
    // name `totalvideos`, which shows that the row was read in spite of the status.
    server.addRoute("GET", "get/examslist",
                    sandbox::SandboxResponse::json(Json::parse(R"({"message":"no","status":500,"data":[
        {"id":"1","exam_name":"E","exam_category":"C","exam_logo":"","sortingparam":"1","totalvideos":"3"}]})")));
    const auto failed = run(bloc, app::LoadExamList{});
    // The pointer leads into `failed`, so that vector has to be kept in a variable while `error`
    // is used.
    const auto* error = std::get_if<app::FreeCoursesError>(&failed.back());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.contains(u"totalvideos"_qs)) << error->message.toStdString();
    EXPECT_EQ(error->load, FreeCoursesLoad::examList);

    sandbox::Route down500;
    down500.method = "GET";
    down500.path = "get/live_classv2";
    // Only a request with start=-1 matches, which is the value the event below sends.
    down500.match = {{"start", "-1"}};
    down500.response = sandbox::SandboxResponse::envelope(500, "down", nullptr);
    server.addRoute(down500);
    app::FeaturedClassesBloc featured(network);
    const auto down = run(featured, app::LoadFeaturedClasses{u"-1"_qs});
    ASSERT_TRUE(std::holds_alternative<app::FeaturedClassesError>(down.back()));
    // The envelope's message reaches the state unchanged, so a page can tell this failure from an
    // unreadable reply.
    EXPECT_EQ(std::get<app::FeaturedClassesError>(down.back()).message, u"down"_qs);
}

// The two live pages share one machine: each state names its load and exam, so a page can
// tell its own answers from the other's.
TEST(FreeCoursesBlocStates, StatesBelongToTheirLoadAndExam) {
    using S = app::FreeCoursesState;
    // `mine` is the expected answer for a page that asked for `load` and `exam`.
    struct Case {
        S state;
        FreeCoursesLoad load;
        const char* exam;
        bool mine;
    };
    // The initial state counts as belonging to the asker. Otherwise both parts must fit: a loaded
    // state for exam 12 is refused to a page of exam 11, and a live-upcoming state is refused to
    // the live-classes page of the same exam. An error carries its load and exam too, so one
    // page's failure does not show on the other. The exam list has no exam and is asked for with
    // an empty one.
    const Case cases[] = {
        {app::FreeCoursesInitial{}, FreeCoursesLoad::liveClasses, "11", true},
        {app::FreeCoursesLiveUpcomingLoading{u"11"_qs}, FreeCoursesLoad::liveUpcoming, "11", true},
        {app::FreeCoursesLiveUpcomingLoading{u"11"_qs}, FreeCoursesLoad::liveClasses, "11", false},
        {app::FreeCoursesLiveClassesLoaded{{}, u"11"_qs}, FreeCoursesLoad::liveClasses, "11", true},
        {app::FreeCoursesLiveClassesLoaded{{}, u"12"_qs}, FreeCoursesLoad::liveClasses, "11", false},
        {app::NoFreeCoursesLiveClasses{u"11"_qs}, FreeCoursesLoad::liveUpcoming, "11", false},
        {app::FreeCoursesError{u"x"_qs, FreeCoursesLoad::liveUpcoming, u"11"_qs},
         FreeCoursesLoad::liveUpcoming, "11", true},
        {app::FreeCoursesError{u"x"_qs, FreeCoursesLoad::liveUpcoming, u"11"_qs},
         FreeCoursesLoad::liveClasses, "11", false},
        {app::ExamListLoaded{}, FreeCoursesLoad::examList, "", true},
        {app::ExamListLoaded{}, FreeCoursesLoad::subject, "11", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeCoursesBloc::isFor(c.state, c.load, QString::fromUtf8(c.exam)), c.mine)
            << c.state.index() << " for load " << static_cast<int>(c.load);
}

}  // namespace
}  // namespace free_classes_test
