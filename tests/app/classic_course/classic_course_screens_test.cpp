/*
 * Runs the classic course screens against a sandbox server and checks what they show, which
 * requests they send and which screens their taps open. The shared fixture signs in, loads the
 * sandbox data, provides the blocs and leaves a plain label at the bottom of the navigator. A test
 * then usually pushes a screen with open(), waits for its cards or pane view, taps, and looks at
 * the new top route. Loads are asynchronous, so results are polled for and not read straight after
 * the call. Tests add their own server routes to force empty, failed or slow answers, and read the
 * server's request log to count requests. The tab rules are tested without the fixture, and the
 * last test saves pictures instead of comparing them.
 */
#include <QDir>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "app/blocs/purchased_course/korvel_course_tabs.h"
#include "app/blocs/purchased_course/live_class_details.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/purchased_course/timetable_video_bloc.h"
#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/config/configuration_model.h"
#include "app/core/app_link.h"
#include "app/core/universal_link_service.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/clock.h"
#include "app/screens/classic_course/course_concepts_screen.h"
#include "app/screens/classic_course/course_live_upcoming.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/classic_course_routes.h"
#include "app/screens/classic_course/course_quiz_row.h"
#include "app/screens/classic_course/course_recorded.h"
#include "app/screens/classic_course/course_recorded_pdf_card.h"
#include "app/screens/classic_course/course_recorded_video_card.h"
#include "app/screens/classic_course/course_subjects.h"
#include "app/screens/classic_course/course_test_series.h"
#include "app/screens/classic_course/course_topics.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/screens/classic_course/korvel_course_helper.h"
#include "app/screens/classic_course/live_upcoming.h"
#include "app/screens/classic_course/live_upcoming_card.h"
#include "app/screens/classic_course/previous_live_upcomming.h"
#include "app/ui/state_pane.h"
#include "app/screens/classic_course/video_timetable.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/test_screen/quiz_questions_page.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/player_routes.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/tab_layout.h"
#include "app/ui/tab_controller.h"
#include "platform/bloc/detached_tasks.h"
#include "app/screens/routes/test_series_routes.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/classic_course/classic_course_data.h"
#include "tests/app/support/home_fixture.h"

namespace classic_test {
namespace {

// The signed-in app with the sandbox's classic course 61 (five subjects; subject 601 has topics
// 701 without concepts, 702 with one and 703 with two; its recorded list holds two videos, two
// PDFs, a quiz and an item of another kind; live and upcoming classes and 45 previous sessions)
// and the test-series machine the tests tab looks up. The video routers stand in as placeholders.
class ClassicCourseTest : public home_test::HomeTest {
protected:
    // The base set-up comes first because the server, network, providers and navigator used below
    // come from it. The sandbox data is loaded here, before a test's own addRoute calls, which are
    // meant to decide over it for the paths they name.
    void SetUp() override {
        HomeTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        storeSession();
        // The fixture owns `network` as a plain member, so the shared pointer gets a deleter that
        // does nothing. With the default deleter the last holder to let go would delete an object
        // that was never allocated on its own.
        providers.provideValue<app::NetworkHelper>(
            std::shared_ptr<app::NetworkHelper>(&network, [](auto*) {}));
        // Given as a factory, so the bloc is built by the provider when it is needed. Screens and
        // tests that ask the providers for it get the bloc from there, which is how TheTestsTab
        // can send an event from outside its tab.
        providers.provide<app::TestSeriesBloc>(
            [this] { return std::make_shared<app::TestSeriesBloc>(network); });
        // A course's quizzes start through the daily-quiz machine.
        providers.provide<app::DailyQuizBloc>(
            [this] { return std::make_shared<app::DailyQuizBloc>(network); });
        (void)nav.replaceAll(new QLabel(u"below"_qs), u"Below"_qs);
    }

    // The order matters: the screens under test go first, then the work they left behind is waited
    // for, and then the base class takes down the server and network that this work may still be
    // using.
    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        // Runs the event loop briefly, so that deletions and other events queued by replacing the
        // routes are handled before the tasks are counted.
        testing_support::spin(std::chrono::milliseconds(20));
        // Detached tasks outlive the screen that started them, so removing the screens is not
        // enough. The wait is capped at five seconds, so a stuck task cannot hang the run.
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; },
                                   std::chrono::seconds(5));
        // The fixed time is global state. Without this reset, a test that pins the clock would
        // pass its date on to the tests after it.
        app::Clock::setFixed(std::nullopt);
        HomeTest::TearDown();
    }

    // The test catalogue's screens stand in for the series a tests tab opens.
    testing_support::ScreenStandIn<app::MainTestTitleRoute> m_tests;
    testing_support::ScreenStandIn<app::TestSeriesSubjectsRoute> m_subjects;

    // The video routers.
    testing_support::ScreenStandIn<app::RecordedVideoClickRoute> m_recordedRouter;
    testing_support::ScreenStandIn<app::LiveVideoClickRoute> m_liveRouter;

    // Pushes the screen under its object name and runs the event loop for 10 ms, so that work
    // queued by the push has started. Loads may still be under way on return, which is why callers
    // wait for cards or a view next. The same pointer comes back with its type, so a call can
    // build, push and keep a screen in one line.
    template <typename T>
    T* open(T* screen) {
        (void)nav.push(screen, screen->objectName());
        testing_support::spin(std::chrono::milliseconds(10));
        return screen;
    }

    // Answers quiz `quizId` with the questions the sandbox has for quiz 5.
    void serveQuestionsOf(const std::string& quizId) {
        // The questions are read from the sandbox's own file, so the answer has the shape the
        // other tests get and no second copy of the paper is kept here.
        std::ifstream file(VELMORA_SOURCE_DIR "/tools/sandbox/data/test_papers.json");
        for (const auto& route : nlohmann::ordered_json::parse(file)) {
            // A route without a path reads as an empty string and is skipped like any other that
            // does not match.
            if (route.value("path", "") != "get/quizquestion") continue;
            sandbox::Route answer;
            answer.method = "GET";
            answer.path = "get/quizquestion";
            // Matching on the quiz id keeps the answer to this one quiz. A request for another id
            // does not get these questions through this route, so a wrong id shows up in the test.
            answer.match = {{"quizid", quizId}};
            answer.response = sandbox::SandboxResponse::json(route["body"]);
            server.addRoute(std::move(answer));
            // The first matching route is enough, and returning here also keeps the failure after
            // the loop for the case where none was found.
            return;
        }
        ADD_FAILURE() << "no quiz questions in the sandbox";
    }

    // Polls the navigator until its top route is a T. The cast result is stored on each try, so
    // after a timeout `top` holds null and not some other screen. Callers must check for null
    // before using it.
    template <typename T>
    T* waitForTop() {
        T* top = nullptr;
        testing_support::waitUntil([&] { return (top = qobject_cast<T*>(nav.topRoute())) != nullptr; });
        return top;
    }

    // The same wait for the view a state pane shows, since a pane swaps its view when a load ends.
    // It gives null on timeout, so a pane that stays on another view fails the caller's ASSERT.
    template <typename View>
    static View* waitForView(const app::StatePane* pane) {
        View* view = nullptr;
        testing_support::waitUntil([&] { return (view = qobject_cast<View*>(pane->current())) != nullptr; });
        return view;
    }

    // Gives the placeholder's object name, or an empty string when the top route is a real screen.
    // A comparison with a router's name is then false, with no null check needed, when nothing was
    // opened.
    static QString placeholderName(QWidget* top) {
        auto* placeholder = qobject_cast<app::PlaceholderScreen*>(top);
        return placeholder ? top->objectName() : QString();
    }

    // Goes through fromJson with `is_paid` as text, "1" or "0", so the course is read the way the
    // app reads one from a reply.
    static app::AllCourseData course(const char* id, bool paid) {
        return app::AllCourseData::fromJson(
            Json{{"id", id}, {"course_name", "Course"}, {"is_paid", paid ? "1" : "0"}});
    }

    // The log keeps paths with a leading slash, while the tests name them without one. The match
    // is on the whole path, and the result is a copy, so requests that arrive later do not change
    // a list already taken.
    std::vector<sandbox::RecordedRequest> requestsTo(const std::string& path) {
        std::vector<sandbox::RecordedRequest> out;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) out.push_back(request);
        return out;
    }
};

// Subject → topic → concept: no concepts open the whole topic's items, one opens that concept's,
// several the concept list, whose cards open items with no title.
TEST_F(ClassicCourseTest, TheWalkFromSubjectsToRecordedItems) {
    // The paid course is handed down from screen to screen, so the taps below are made as an owner
    // of course 61.
    auto* subjects = open(new app::CourseSubjects(u"61"_qs, true, course("61", true)));
    ASSERT_TRUE(testing_support::waitUntil([&] { return subjects->cards().size() == 5; }));
    EXPECT_EQ(subjects->cards().front()->name(), u"Mathematics"_qs);
    subjects->cards().front()->tap();
    auto* topics = waitForTop<app::CourseTopics>();
    ASSERT_TRUE(topics);
    ASSERT_TRUE(testing_support::waitUntil([&] { return topics->cards().size() == 3; }));

    // `topic` is an index into the topic cards. Card 0 is topic 701, which has no concepts, so no
    // concept is expected. Card 1 is topic 702, whose single concept 801 is passed on without a
    // list in between.
    struct WalkCase {
        int topic;
        std::optional<QString> concept_;
        QString title;
    };
    for (const WalkCase& c :
         {WalkCase{0, std::nullopt, u"Number series"_qs}, WalkCase{1, u"801"_qs, u"Percentages"_qs}}) {
        // Clears the log for each case. Otherwise front() below would still find the first case's
        // request, and the second would be checked against a request without a concept id.
        server.clearRequests();
        topics->cards()[static_cast<std::size_t>(c.topic)]->tap();
        auto* recorded = waitForTop<app::CourseRecorded>();
        ASSERT_TRUE(recorded) << c.title.toStdString();
        EXPECT_EQ(recorded->params().conceptId, c.concept_);
        EXPECT_EQ(recorded->appBarTitle(), c.title);
        // The screen is on top before its request has reached the server, so the log is waited for
        // before it is read.
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return !requestsTo("get/livecourseclassbycoursesubtopconceptapiv3").empty(); }));
        // Compares optionals, so for topic 701 the parameter must be absent altogether. An empty
        // `conceptid` would fail as well.
        EXPECT_EQ(requestsTo("get/livecourseclassbycoursesubtopconceptapiv3").front().param("conceptid"),
                  c.concept_ ? std::optional<std::string>(c.concept_->toStdString()) : std::nullopt);
        nav.pop();
        // Popping must bring back the very same topics screen, not a new one, because the next
        // round and the step after the loop go on using this pointer.
        ASSERT_EQ(waitForTop<app::CourseTopics>(), topics);
    }

    // Card 2 is topic 703 with two concepts, so a list comes between the topic and its items. The
    // last card is concept 812.
    topics->cards()[2]->tap();
    auto* concepts = waitForTop<app::CourseConceptsScreen>();
    ASSERT_TRUE(concepts);
    ASSERT_EQ(concepts->cards().size(), 2u);
    concepts->cards().back()->tap();
    auto* fromConcept = waitForTop<app::CourseRecorded>();
    ASSERT_TRUE(fromConcept);
    EXPECT_EQ(fromConcept->params().conceptId, u"812"_qs);
    // The title is the visible difference from the direct walk, where the recorded screen was
    // headed with the topic's name.
    EXPECT_EQ(fromConcept->appBarTitle(), QString());
}

TEST_F(ClassicCourseTest, EmptyAndFailedLists) {
    // The sandbox has no subjects for course 99, so this is a load that succeeds with nothing in
    // it. It must end in NoData with its own text, not in one of the failure views.
    auto* subjects = open(new app::CourseSubjects(u"99"_qs, true, std::nullopt));
    auto* none = waitForView<app::NoData>(subjects->pane());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message(), u"No Subjects"_qs);
    auto* topics = open(new app::CourseTopics(u"99"_qs, u"1"_qs, true, std::nullopt));
    none = waitForView<app::NoData>(topics->pane());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message(), u"No Topics"_qs);

    // A failed subjects load shows Offline; a failed recorded load the failure view.
    server.addRoute("GET", "get/allsubjectfrmlivecourseclass", sandbox::SandboxResponse::json({}, 500));
    // These routes have no parameter match, so they answer the path for whatever course is asked.
    // They are added after the empty cases above, which still need the sandbox's normal answers.
    server.addRoute("GET", "get/livecourseclassbycoursesubtopconceptapiv3",
                    sandbox::SandboxResponse::json({}, 500));
    auto* failed = open(new app::CourseSubjects(u"98"_qs, true, std::nullopt));
    // Also waits for the running tasks to end, so the subjects load is quite finished before the
    // next screen starts its own.
    EXPECT_TRUE(testing_support::waitUntil([&] {
        return qobject_cast<app::Offline*>(failed->pane()->current()) &&
               platform::DetachedTasks::running() == 0;
    }));
    auto* recorded = open(new app::CourseRecorded({u"98"_qs, u"601"_qs, u"701"_qs, true, {}, {}, {}}));
    auto* failure = waitForView<app::LoadFailureView>(recorded->pane());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->sentence(), u"Something went wrong on our side"_qs);
}

// Rows by kind; the release moment of a PDF against a fixed clock.
TEST_F(ClassicCourseTest, RecordedRowsByKindAndPdfRelease) {
    // Pins the time between the two PDFs' release moments. One is already out in December 2026 and
    // the other comes in 2099, so the result does not depend on the day the test runs.
    app::Clock::setFixed(QDateTime::fromString(u"2026-12-16T09:00:00Z"_qs, Qt::ISODate));
    auto* recorded =
        open(new app::CourseRecorded({u"61"_qs, u"601"_qs, u"701"_qs, false, {}, std::nullopt, {}}));
    // Six rows are the two videos, two PDFs, the quiz and the item of another kind. The checks
    // below go by index, so they also fix that the list keeps the server's order.
    ASSERT_TRUE(testing_support::waitUntil([&] { return recorded->rows().size() == 6; }));
    const auto rows = recorded->rows();
    auto* firstVideo = qobject_cast<app::CourseRecordedVideoCard*>(rows[0]);
    auto* secondVideo = qobject_cast<app::CourseRecordedVideoCard*>(rows[1]);
    auto* released = qobject_cast<app::CourseRecordedPDFCard*>(rows[2]);
    auto* later = qobject_cast<app::CourseRecordedPDFCard*>(rows[3]);
    ASSERT_TRUE(firstVideo && secondVideo && released && later);
    // The quiz is drawn by the daily-quiz card: a course's quiz has no window, so no status line.
    auto* quizCard = rows[4]->findChild<app::DailyQuizCard*>();
    ASSERT_TRUE(quizCard);
    EXPECT_FALSE(quizCard->statusLine()->isVisibleTo(quizCard));
    EXPECT_TRUE(quizCard->attemptButton()->isVisibleTo(quizCard));
    // An item of a kind the list has no card for still gets a row, a plain label with its title,
    // and is not dropped.
    auto* other = qobject_cast<QLabel*>(rows[5]);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->text(), u"Old notes"_qs);
    // Not bought: the free video is open, the other locked.
    EXPECT_FALSE(firstVideo->isLocked());
    EXPECT_TRUE(secondVideo->isLocked());
    EXPECT_TRUE(firstVideo->testButton());
    EXPECT_FALSE(firstVideo->quizButton()) << "a quiz id of -1 offers no quiz";
    EXPECT_FALSE(firstVideo->pdfButton());
    EXPECT_TRUE(secondVideo->pdfButton()) << "a second PDF alone offers the button";
    EXPECT_TRUE(released->isAccessible());
    EXPECT_TRUE(released->pdfButton());
    // The release moment closes this PDF by itself, apart from any purchase: the button is missing
    // and the label tells the date instead.
    EXPECT_FALSE(later->isAccessible());
    EXPECT_FALSE(later->pdfButton());
    auto* accessibleOn = later->findChild<QLabel*>(u"accessibleOn"_qs);
    ASSERT_TRUE(accessibleOn);
    EXPECT_EQ(accessibleOn->text(), u"Accessible on : 2099-01-01 09:00"_qs);

    // "Attempt" asks for the questions of quiz 77 and opens them, also in a course not owned.
    serveQuestionsOf("77");
    // The questions route must be in place before this click, as the click sends the request at
    // once.
    quizCard->attemptButton()->click();
    EXPECT_TRUE(waitForTop<app::QuizQuestionsPage>());
    // Collects the quiz ids of all question requests. Comparing the whole list with one "77"
    // catches a wrong id and a doubled request together, and a request without an id shows as "?".
    std::vector<std::string> asked;
    for (const auto& request : server.requests())
        if (request.routePath() == "get/quizquestion") asked.push_back(request.param("quizid").value_or("?"));
    EXPECT_EQ(asked, std::vector<std::string>{"77"});
}

// Locks decide what a tap does; the PDF card's two buttons open its own file and its second PDF.
TEST_F(ClassicCourseTest, CardLocksAndWhatTheirTapsOpen) {
    // A card is open when the course is paid or the flag is exactly "1". The case with "2" guards
    // against reading any non-zero flag as free: it is not paid, not "1", and so locked.
    struct LockCase {
        bool paid;
        const char* freeFlag;
        bool locked;
    };
    // The host is both the parent of the cards and the route they sit on, so a tap has a place in
    // the navigator to open from, and a tap that does nothing leaves the host on top.
    auto* host = open(new QWidget);
    host->setObjectName(u"Host"_qs);
    for (const LockCase& c : {LockCase{true, "0", false}, LockCase{false, "1", false},
                              LockCase{false, "0", true}, LockCase{false, "2", true}}) {
        SCOPED_TRACE(std::string(c.freeFlag) + (c.paid ? " paid" : " not paid"));
        const auto record = app::CourseRecordData::fromJson(item(
            "5", {{"free_flag", c.freeFlag}, {"pdf_link", "p1"}, {"pdf_link2", "p2"}, {"file_link", "f"}}));
        // The cards take the free state as an argument and do not work it out from the record, so
        // the test derives it here from the same flag.
        const bool free = std::string(c.freeFlag) == "1";
        auto* video = new app::CourseRecordedVideoCard(record, std::nullopt, c.paid, free, false, host);
        auto* pdf = new app::CourseRecordedPDFCard(record, c.paid, free, std::nullopt, host);
        EXPECT_EQ(video->isLocked(), c.locked);
        EXPECT_EQ(pdf->isLocked(), c.locked);
        EXPECT_EQ(!video->findChildren<QLabel*>(u"lockIcon"_qs).isEmpty(), c.locked);
        // Calls the tap action directly. An unlocked card must bring up the router's placeholder,
        // and a locked one must leave the host in place.
        video->watch();
        testing_support::spin(std::chrono::milliseconds(20));
        EXPECT_EQ(placeholderName(nav.topRoute()) == u"RecordedHelper.onVideoClick"_qs, !c.locked);
        // Pops only when something was opened. After a locked card the host itself is on top, and
        // popping it would take away the parent that the cards and the later cases need.
        if (nav.topRoute() != host) nav.pop();
        testing_support::spin(std::chrono::milliseconds(20));
        // The cards are removed in each round so that they do not pile up on the host.
        delete video;
        delete pdf;
    }
    // Three different links in one record, so that a button opening the wrong one is noticed.
    const auto record = app::CourseRecordData::fromJson(
        item("5", {{"pdf_link", "p1"}, {"pdf_link2", "p2"}, {"file_link", "f"}, {"course_id", "61"}}));
    // "View PDF 1" and "View PDF 2" open the links they stand for, on both cards.
    app::CourseRecordedPDFCard pdf(record, true, false, std::nullopt);
    app::CourseRecordedVideoCard video(record, std::nullopt, true, false, false);
    // The card was built with no course, and the group's type still comes out as "61", the
    // `course_id` laid over the item above.
    EXPECT_EQ(pdf.pdfFor(2).downloadGroup.type, "61") << "without a course the item's course names the group";
    for (const int which : {1, 2}) {
        SCOPED_TRACE(which);
        const auto& expected = which == 1 ? record.pdfLink : record.pdfLink2;
        EXPECT_EQ(pdf.pdfFor(which).link, expected);
        EXPECT_EQ(video.pdfFor(which).link, expected);
    }
}

// The live tab: two tabs only with previous sessions (on the second when nothing runs or is
// scheduled); the headings only for lists that have classes; hidden previous sessions.
TEST_F(ClassicCourseTest, TheLiveTabLayout) {
    // The same few replies are combined in the cases below, so a case differs from its neighbours
    // only in which lists have entries and in the hide setting.
    const Json previous = Json::array({item("3")});
    const Json upcomingOnly{{"upcoming", Json::array({liveClass("2")})}, {"live", Json::array()}};
    const Json both{{"upcoming", Json::array({liveClass("2")})}, {"live", Json::array({liveClass("1")})}};
    const Json none{{"upcoming", Json::array()}, {"live", Json::array()}};
    // `openTab` counts only when `tabs` is not 0, and `headings` and `noData` describe the live
    // and upcoming lists in either layout.
    struct LayoutCase {
        const char* course;
        Json live;
        Json previous;
        bool hidePrevious;
        int tabs;  // 0: no tab bar
        int openTab;
        QStringList headings;
        bool noData;
    };
    // L1 and L4 get the same replies and differ in the hide setting alone: L1 has two tabs and
    // opens on index 1, while L4 drops the tab bar and shows no data. L5 has previous sessions as
    // well, but with classes running or scheduled it opens on index 0.
    const std::vector<LayoutCase> cases{
        {"L1", none, previous, false, 2, 1, {}, true},
        {"L2", both, Json::array(), false, 0, 0, {u"Live"_qs, u"Upcoming"_qs}, false},
        {"L3", upcomingOnly, Json::array(), false, 0, 0, {u"Upcoming"_qs}, false},
        {"L4", none, previous, true, 0, 0, {}, true},
        {"L5", both, previous, false, 2, 0, {u"Live"_qs, u"Upcoming"_qs}, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.course);
        // A fresh configuration is stored in each round, so the hide setting of L4 does not carry
        // over to L5, which needs its previous sessions shown.
        app::ConfigurationModel config;
        if (c.hidePrevious) config.course.HIDE_PREVIOUS_LIVE = "1";
        app::LocalRepo::setConfiguration(config);
        app::FlavorConfig::instance().remoteAppConfig = nullptr;
        // Each case has its own course id, so its routes cannot answer for another case. The live
        // path names the parameter `courseid` and the previous sessions path `course_id`.
        server.addRoute({"GET",
                         "get/live_upcoming_course_classv2",
                         {{"courseid", c.course}},
                         sandbox::SandboxResponse::json(reply(c.live))});
        server.addRoute({"GET",
                         "get/get_previous_live_videos",
                         {{"course_id", c.course}},
                         sandbox::SandboxResponse::json(reply(c.previous))});
        // Built through screenFor and not with new, so the route's registration is tested along
        // with the layout.
        auto* tab = open(qobject_cast<app::CourseLiveUpcoming*>(app::screenFor(app::CourseLiveUpcomingRoute{
            .courseId = QString::fromUtf8(c.course), .isFolderWiseCourse = false})));
        ASSERT_TRUE(tab);
        app::LiveUpcoming* lists = nullptr;
        if (c.tabs) {
            auto* layout = waitForView<app::TabLayout>(tab->pane());
            ASSERT_TRUE(layout);
            EXPECT_EQ(layout->pages()->count(), c.tabs);
            EXPECT_EQ(layout->controller()->index(), c.openTab);
            // With tabs, the live and upcoming lists are page 0 and the previous sessions page 1.
            // Page 0 exists even when the tab bar opens on page 1, so it can be checked in L1 too.
            lists = qobject_cast<app::LiveUpcoming*>(layout->pages()->widget(0));
            EXPECT_TRUE(qobject_cast<app::PreviousLiveUpcomming*>(layout->pages()->widget(1)));
        } else {
            // Without previous sessions to show, the pane holds the lists directly, with no tab
            // layout around them.
            lists = waitForView<app::LiveUpcoming>(tab->pane());
        }
        ASSERT_TRUE(lists);
        EXPECT_EQ(lists->headings(), c.headings);
        EXPECT_EQ(lists->showsNoData(), c.noData);
        nav.pop();
    }
}

// A failed load of the live or the tests tab says what happened in a plain sentence (never the
// failure's own text), and its Retry asks the server once more.
TEST_F(ClassicCourseTest, AFailedLiveOrTestsLoadOffersRetry) {
    // The two tabs are unrelated types that each have a pane(), so every case brings its own way
    // to build the tab and to reach its pane. The casts are sound because a case's `pane` is only
    // given what its `make` built.
    struct Case {
        const char* path;
        std::function<QWidget*()> make;
        std::function<app::StatePane*(QWidget*)> pane;
    };
    const Case cases[] = {
        {"get/live_upcoming_course_classv2",
         [] {
             return new app::CourseLiveUpcoming({u"E1"_qs, false, std::nullopt, std::nullopt});
         },
         [](QWidget* tab) { return static_cast<app::CourseLiveUpcoming*>(tab)->pane(); }},
        {"get/test_seriesbycourseid", [] { return new app::CourseTestSeries(u"E1"_qs, false, false); },
         [](QWidget* tab) { return static_cast<app::CourseTestSeries*>(tab)->pane(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The route keeps answering 500, so the retry fails too and the test can see a second
        // failure view.
        server.addRoute({"GET", c.path, {{"courseid", "E1"}}, sandbox::SandboxResponse::json({}, 500)});
        QWidget* tab = open(c.make());
        auto* failure = waitForView<app::LoadFailureView>(c.pane(tab));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->sentence(), u"Something went wrong on our side"_qs);
        // Counted after the first failure is shown. The check is then on the one request the retry
        // adds, however many the first load made.
        const std::size_t before = requestsTo(c.path).size();
        // A QPointer turns null when its object is destroyed. That tells a new failure view from
        // the old one left standing, which a look at the type alone could not.
        const QPointer<app::LoadFailureView> first = failure;
        failure->retryButton()->click();
        EXPECT_TRUE(testing_support::waitUntil([&] { return requestsTo(c.path).size() == before + 1; }));
        // Still failing: a new failure view in place of the first.
        EXPECT_TRUE(testing_support::waitUntil([&] {
            return !first && qobject_cast<app::LoadFailureView*>(c.pane(tab)->current()) &&
                   platform::DetachedTasks::running() == 0;
        }));
        // Checked again once the tasks have ended, so a further request sent by the second failure
        // itself would be counted here.
        EXPECT_EQ(requestsTo(c.path).size(), before + 1);
        nav.pop();
    }
}

// Pages of 20: "20", then "40"; one request per burst; an empty page stops; a failed one clears
// the wait so that scrolling on asks again.
TEST_F(ClassicCourseTest, PreviousSessionsPageWhileScrolling) {
    // Course 61 has 45 previous sessions, so the shown count should go 20, 40, 45. The first 20
    // are there before any scrolling.
    auto* tab = open(new app::CourseLiveUpcoming({u"61"_qs, false, std::nullopt, std::nullopt}));
    auto* layout = waitForView<app::TabLayout>(tab->pane());
    ASSERT_TRUE(layout);
    auto* list = qobject_cast<app::PreviousLiveUpcomming*>(layout->pages()->widget(1));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->shownCount(), 20);
    // Three calls in a row stand for the many events one real scroll sends. The first starts a
    // load and the other two must be ignored while it runs.
    const auto scrollToEnd = [list] {
        for (int i = 0; i < 3; ++i) list->onScroll(list->list()->verticalScrollBar()->maximum());
    };
    // `start` is the number of rows already shown, so counting requests by its value tells how
    // often one page was asked for.
    const auto pagesAsked = [this](const char* start) {
        std::size_t count = 0;
        for (const auto& r : requestsTo("get/get_previous_live_videos"))
            if (r.param("start") == start) ++count;
        return count;
    };
    scrollToEnd();
    ASSERT_TRUE(testing_support::waitUntil([&] { return list->shownCount() == 40; }));
    EXPECT_EQ(pagesAsked("20"), 1u);
    scrollToEnd();
    // The third page is short, 5 rows and not 20, yet it does not end the paging. The list learns
    // that only from the empty answer to start 45.
    ASSERT_TRUE(testing_support::waitUntil([&] { return list->shownCount() == 45; }));
    EXPECT_EQ(pagesAsked("40"), 1u);
    scrollToEnd();
    ASSERT_TRUE(testing_support::waitUntil([&] { return pagesAsked("45") == 1; }));
    // Gives the empty page time to arrive and be handled. Without this pause the next burst might
    // be ignored because a load was still running, and the check below would prove nothing.
    testing_support::spin(std::chrono::milliseconds(100));
    scrollToEnd();
    // Time for an unwanted request to reach the log, since a missing request cannot be waited for.
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(pagesAsked("45"), 1u) << "an empty page ends the paging";
    EXPECT_EQ(list->shownCount(), 45);

    // Shared with the route handler, which keeps its own copy of the pointer, and atomic so that
    // the count holds whichever thread the handler runs on.
    auto failures = std::make_shared<std::atomic<int>>(0);
    server.addRoute(
        {"GET",
         "get/live_upcoming_course_classv2",
         {{"courseid", "P"}},
         sandbox::SandboxResponse::json(reply(Json{{"upcoming", Json::array()}, {"live", Json::array()}}))});
    // Course P gets pages of one item. The first request with start 1 fails and later ones
    // succeed, so the same page can be asked for twice with different results.
    server.addRoute("GET", "get/get_previous_live_videos", [failures](const sandbox::RecordedRequest& r) {
        if (r.param("course_id") != "P") return sandbox::SandboxResponse::json(reply(Json::array()));
        // fetch_add returns the count from before, so it is 0 for the first such request only. It
        // stands last in the condition, so requests for other pages are not counted.
        if (r.param("start") == "1" && failures->fetch_add(1) == 0)
            return sandbox::SandboxResponse::json({}, 500);
        return sandbox::SandboxResponse::json(reply(Json::array({item(r.param("start").value_or("x"))})));
    });
    auto* retried = open(new app::CourseLiveUpcoming({u"P"_qs, false, std::nullopt, std::nullopt}));
    auto* retriedLayout = waitForView<app::TabLayout>(retried->pane());
    ASSERT_TRUE(retriedLayout);
    auto* retriedList = qobject_cast<app::PreviousLiveUpcomming*>(retriedLayout->pages()->widget(1));
    ASSERT_TRUE(retriedList);
    // With a single row shown, position 0 already counts as the end of the list and asks for the
    // page at start 1.
    retriedList->onScroll(0);
    // Waits for the loading state to clear as well as for the failure, because a scroll during a
    // load is ignored and the retry below would be lost.
    ASSERT_TRUE(testing_support::waitUntil([&] { return *failures == 1 && !retriedList->isLoading(); }));
    retriedList->onScroll(0);
    // One row from the first page and one from the repeated request make two.
    EXPECT_TRUE(testing_support::waitUntil([&] { return retriedList->shownCount() == 2; }));
}

// One subject opens its tests, several the subject list, none or a failure all tests; a live
// tab loading beside the tests tab never blanks it.
TEST_F(ClassicCourseTest, TheTestsTab) {
    // The same subject is used once, twice or not at all in the replies below, because the choice
    // of screen depends on how many there are.
    const Json subject{{"subjectid", "9"},
                       {"subject_name", "S"},
                       {"subject_logo", ""},
                       {"sortingparam", "1"},
                       {"is_paid", 0}};
    server.addRoute({"GET",
                     "get/testseries_subjects",
                     {{"testseries_id", "41"}},
                     sandbox::SandboxResponse::json(
                         {{"status", 200}, {"message", "ok"}, {"data", Json::array({subject})}})});
    server.addRoute({"GET",
                     "get/testseries_subjects",
                     {{"testseries_id", "42"}},
                     sandbox::SandboxResponse::json(
                         {{"status", 200}, {"message", "ok"}, {"data", Json::array({subject, subject})}})});
    server.addRoute(
        {"GET",
         "get/testseries_subjects",
         {{"testseries_id", "43"}},
         sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", Json::array()}})});
    // The live reply is held back by 400 ms, so the live tab is still loading when the tests tab
    // already has its list. Both lists are empty, since only the timing matters here.
    server.addRoute(
        {"GET",
         "get/live_upcoming_course_classv2",
         {{"courseid", "61"}},
         sandbox::SandboxResponse{200,
                                  reply(Json{{"upcoming", Json::array()}, {"live", Json::array()}}).dump(),
                                  "application/json",
                                  {},
                                  std::chrono::milliseconds(400)}});
    // Both tabs share one host, so they are alive together and any state they have in common would
    // show.
    auto* host = open(new QWidget);
    host->setObjectName(u"Host"_qs);
    auto* column = new QVBoxLayout(host);
    auto* tests = new app::CourseTestSeries(u"61"_qs, false, false);
    column->addWidget(tests);
    column->addWidget(new app::CourseLiveUpcoming({u"61"_qs, false, std::nullopt, std::nullopt}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return tests->rows().size() == 2; }));
    // While the live load is still out, the list stays.
    testing_support::spin(std::chrono::milliseconds(100));
    // The pause is well under the 400 ms delay, so this looks at the tests tab while its neighbour
    // is still waiting.
    EXPECT_FALSE(qobject_cast<app::Offline*>(tests->pane()->current()));
    EXPECT_EQ(tests->rows().size(), 2u);

    // An empty `subjectId` means that the case opens the subject list, where there is no single
    // subject to check.
    struct SeriesCase {
        const char* id;
        QString opens;
        QString subjectId;
    };
    // Series 41 has one subject, so its tests open at once with id 9. Series 42 has two and opens
    // the list. Series 43 has none and opens the tests with "-1", which stands for all of them.
    for (const SeriesCase& c :
         {SeriesCase{"41", u"MainTestTitle"_qs, u"9"_qs}, SeriesCase{"42", u"TestSeriesSubjects"_qs, {}},
          SeriesCase{"43", u"MainTestTitle"_qs, u"-1"_qs}}) {
        SCOPED_TRACE(c.id);
        // The record is built here and need not be in the tab's list, since select() works from
        // the series it is given.
        tests->select(app::TestSeriesData::fromJson(Json{{"id", c.id}, {"title", "T"}, {"logo", ""}}));
        // The wait dialog first, then the series' screen in its place.
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return qobject_cast<app::PlaceholderScreen*>(nav.topRoute()) != nullptr; }));
        auto* opened = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->objectName(), c.opens);
        // The placeholder keeps the route it was opened with, so the arguments can be checked
        // without the real screen.
        if (!c.subjectId.isEmpty()) {
            ASSERT_TRUE(opened->route<app::MainTestTitleRoute>());
            EXPECT_EQ(opened->route<app::MainTestTitleRoute>()->subjectId, c.subjectId);
        }
        // Back to the host, so that the next case does not find this case's placeholder and pass
        // at once.
        nav.pop();
        testing_support::spin(std::chrono::milliseconds(20));
    }
    // Another screen's subject load opens nothing here.
    providers.get<app::TestSeriesBloc>()->add(app::LoadTestSeriesSubjects{u"41"_qs});
    // Series 41 would open its tests if the tab had asked for it, so the pause lets the answer
    // arrive before the top route is checked.
    testing_support::spin(std::chrono::milliseconds(300));
    EXPECT_EQ(nav.topRoute(), host);
}

// Needs no signed-in app: the tabs follow from the course, the configuration and the title passed
// in.
TEST(KorvelCourseTabs, TabsByCourseAndConfiguration) {
    using app::KorvelTab;
    using K = app::KorvelTabKind;
    app::ConfigurationModel buddy;
    buddy.paidCourse.PC_DOUBT_BUDDY = "1";
    app::ConfigurationModel titled;
    titled.folderCourse.FC_FEED_TITLE = "Wall";
    // A title of blanks counts as none, so the group tab keeps its default "Groups", while the
    // feed tab takes the server's "Wall".
    titled.folderCourse.FC_GROUPS_TITLE = " ";
    struct TabsCase {
        const char* name;
        Json course;
        const app::ConfigurationModel* config;
        std::vector<std::string> titles;
    };
    // With `enable_tabs_control` set, the named tabs replace the usual three; without it Recorded,
    // Live and Tests are shown. An unpaid course gets Recorded alone, whatever else is asked for.
    // In "12, ,34" the blank entry gives no tab but still takes its number, so the titles are VOD
    // 1 and VOD 3.
    const std::vector<TabsCase> cases{
        {"bought, no tabs control",
         {{"id", "61"}, {"is_paid", "1"}, {"vod_courses", ""}},
         nullptr,
         {"Recorded", "Live", "Tests"}},
        {"not bought, everything asked",
         {{"id", "61"},
          {"is_paid", "0"},
          {"enable_tabs_control", "1"},
          {"show_content_tab", "1"},
          {"show_feed_tab", "1"},
          {"is_groupchat_enabled", "1"},
          {"vod_courses", "12"}},
         &buddy,
         {"Recorded"}},
        {"tests only",
         {{"id", "61"}, {"is_paid", "1"}, {"enable_tabs_control", "1"}, {"show_test_tab", "1"}},
         nullptr,
         {"Tests"}},
        {"doubt buddy",
         {{"id", "61"}, {"is_paid", "1"}},
         &buddy,
         {"Recorded", "Live", "Tests", "DedizEzove"}},
        {"server titles",
         {{"id", "61"},
          {"is_paid", "1"},
          {"enable_tabs_control", "1"},
          {"show_feed_tab", "1"},
          {"is_groupchat_enabled", "1"}},
         &titled,
         {"Wall", "Groups"}},
        {"extra courses",
         {{"id", "61"}, {"is_paid", "1"}, {"vod_courses", "12, ,34"}},
         nullptr,
         {"Recorded", "Live", "Tests", "VOD 1", "VOD 3"}},
    };
    for (const TabsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> titles;
        // Only the titles are collected, and the vectors are compared whole, so the order of the
        // tabs is tested too.
        for (const KorvelTab& tab :
             app::korvelCourseTabs(app::AllCourseData::fromJson(c.course), c.config, "VOD"))
            titles.push_back(tab.title);
        EXPECT_EQ(titles, c.titles);
    }
    const auto extra = app::korvelCourseTabs(
        app::AllCourseData::fromJson(Json{{"id", "61"}, {"is_paid", "1"}, {"vod_courses", "12, 34"}}),
        nullptr, "VOD");
    // Three usual tabs and two extra courses. The list must have entries before back() is used, so
    // this check ends the test if the size is wrong.
    ASSERT_EQ(extra.size(), 5u);
    EXPECT_EQ(extra.back().kind, K::vod);
    EXPECT_EQ(extra.back().courseId, "34") << "entries are trimmed";
}

// A subject-wise course card opens the tabbed view by its route; its tabs are the classic screens.
TEST_F(ClassicCourseTest, TheCourseViewOpensByItsRouteWithItsTabs) {
    // The host gives navigate() a widget inside the navigator to start from.
    auto* host = open(new QWidget);
    host->setObjectName(u"Host"_qs);
    app::navigate(host, app::KorvelViewCourseRoute{course("61", true)});
    auto* view = waitForTop<app::TabLayout>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), u"KorvelCourseView"_qs);
    EXPECT_EQ(view->title(), u"Course"_qs) << "the course's name heads its view";
    // The course sends no tab settings, so these are the three usual tabs in the order Recorded,
    // Live, Tests, each checked by its screen type below.
    ASSERT_EQ(view->pages()->count(), 3);
    EXPECT_TRUE(qobject_cast<app::CourseSubjects*>(view->pages()->widget(0)));
    EXPECT_TRUE(qobject_cast<app::CourseLiveUpcoming*>(view->pages()->widget(1)));
    EXPECT_TRUE(qobject_cast<app::CourseTestSeries*>(view->pages()->widget(2)));
    EXPECT_EQ(view->controller()->index(), 0);
}

// Running when `live_status` is "1" (text or number), upcoming otherwise; the card reads no clock.
TEST_F(ClassicCourseTest, TheVideoTimeTableDrawsLiveStatus) {
    // The four classes cover "1" as text, 1 as a number, "0", and no `live_status` at all. The
    // reply also leaves out `total`, so the screen has to read it without that member.
    server.addRoute(
        "GET", "get/purchasedlivecourseclassbytypev2",
        sandbox::SandboxResponse::json(
            reply(Json::array({liveClass("1", {{"live_status", "1"}}), liveClass("2", {{"live_status", 1}}),
                               liveClass("3", {{"live_status", "0"}}), liveClass("4")}),
                  true, false)));
    auto* screen = open(qobject_cast<app::VideoTimetable*>(app::screenFor(app::VideoTimetableRoute{})));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->cards().size() == 4; }));
    std::vector<bool> running;
    for (QWidget* card : screen->cards()) {
        auto* live = qobject_cast<app::LiveUpcomingCard*>(card);
        ASSERT_TRUE(live);
        // A watch button is what marks a running class on this card, so its presence is recorded
        // for each card and compared in one go at the end.
        running.push_back(live->watchButton() != nullptr);
        // An upcoming class shows its start as the server sent it, with no conversion of the time.
        if (!live->isLive()) {
            auto* at = live->findChild<QLabel*>(u"liveAt"_qs);
            ASSERT_TRUE(at);
            EXPECT_EQ(at->text(), u"Live at 2026-12-20 10:00"_qs);
        }
    }
    EXPECT_EQ(running, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(requestsTo("get/purchasedlivecourseclassbytypev2").size(), 1u) << "drawing asks nothing more";
}

// A free class is unlocked but its PDFs still need the purchase; a class not bought is locked and
// its sheet's choices do nothing.
TEST_F(ClassicCourseTest, LiveCardLocks) {
    // `extra` is laid over a class that has neither a free flag nor a purchase mark, so a case's
    // result comes from the members it names.
    struct CardCase {
        Json extra;
        bool locked;
    };
    // The last case gives `is_purchased` as a number and the first as text, so both forms have to
    // be read.
    for (const CardCase& c : {CardCase{{{"free_flag", "1"}, {"is_purchased", "0"}}, false},
                              CardCase{{{"free_flag", "0"}}, true}, CardCase{{{"is_purchased", 1}}, false}}) {
        app::LiveUpcomingCard card(app::CourseLiveData::fromJson(liveClass("1", c.extra)), true);
        EXPECT_EQ(card.isLocked(), c.locked) << c.extra.dump();
    }
    // A class without PDF links offers no button, and a second link alone is enough for one, as
    // with the recorded cards.
    app::LiveUpcomingCard withoutPdf(app::CourseLiveData::fromJson(liveClass("1")), true);
    EXPECT_FALSE(withoutPdf.pdfButton());
    app::LiveUpcomingCard secondOnly(app::CourseLiveData::fromJson(liveClass("1", {{"pdf_link2", "x"}})),
                                     true);
    EXPECT_TRUE(secondOnly.pdfButton());

    // The client looks: Plimsworth's PDF buttons are inert while locked, its lock at the row's
    // end; an upcoming class on the Orvallis card ignores a tap, a running one plays.
    using Look = app::LiveUpcomingCard::Look;
    auto* host = open(new QWidget);
    host->setObjectName(u"Host"_qs);
    // No free flag and no purchase, so this record is locked in all the looks below, and it has
    // both PDFs so that both buttons exist.
    const auto locked =
        app::CourseLiveData::fromJson(liveClass("1", {{"pdf_link", "a"}, {"pdf_link2", "b"}}));
    auto* plimsworth = new app::LiveUpcomingCard(locked, true, Look::plimsworth, host);
    // The buttons must be there before their state is read. In this look a lock disables them and
    // does not hide them.
    ASSERT_TRUE(plimsworth->pdfButton1() && plimsworth->pdfButton2());
    EXPECT_FALSE(plimsworth->pdfButton1()->isEnabled());
    EXPECT_FALSE(plimsworth->pdfButton2()->isEnabled());
    EXPECT_TRUE(plimsworth->findChild<QLabel*>(u"lockIcon"_qs));
    // Same record and look as `running` further down, with only the live argument changed, so the
    // different result of the tap comes from that argument.
    auto* upcoming = new app::LiveUpcomingCard(locked, false, Look::orvallis, host);
    upcoming->tap();
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(nav.topRoute(), host);
    auto* running = new app::LiveUpcomingCard(locked, true, Look::orvallis, host);
    // This look has no watch button even for a running class, so the tap on the card itself is
    // what starts it.
    EXPECT_FALSE(running->watchButton());
    running->tap();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return placeholderName(nav.topRoute()) == u"LiveVideoHelper.videoClick"_qs; }));
}

// A link to a live class asks for the class by its stream and opens the live screen.
TEST_F(ClassicCourseTest, ADeepLinkToALiveClassLooksItUp) {
    auto& links = app::UniversalLinkService::instance();
    // The service finds a class only through the lookup it is given, so it must be set before
    // targetFor() is called.
    links.setLiveClassLookup([this](QString streamId) {
        return app::liveClassDetails(std::shared_ptr<app::NetworkHelper>(&network, [](auto*) {}), streamId);
    });
    // The link carries just the kind and the stream id, with no course. The lookup is
    // asynchronous, so the target is awaited.
    const app::ScreenTarget target =
        testing_support::await(links.targetFor({u"live"_qs, u"1001"_qs, std::nullopt}));
    EXPECT_EQ(target.name, u"LiveClassRedirectionScreen"_qs);
    EXPECT_EQ(target.args.value(u"id"_qs).toString(), u"1001"_qs);
    // Course 61 was not in the link, so it can only have come from the server's answer.
    EXPECT_EQ(target.args.value(u"courseId"_qs).toString(), u"61"_qs);
    const auto asked = requestsTo("get/live_video_details");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().method, "POST");
    // The request is a POST, but the stream id travels in the query and the form stays without it.
    // Both are checked, as moving it to the form would change what the server gets.
    EXPECT_EQ(asked.front().queryValue("stream_id"), "1001");
    EXPECT_FALSE(asked.front().formValue("stream_id"));
    // Makes the screen without pushing it, to show that the target's arguments are enough to build
    // it. The navigator never takes it, so the test deletes it itself.
    QWidget* screen = app::routeOf(target).make();
    EXPECT_TRUE(qobject_cast<app::PlaceholderScreen*>(screen) || screen);
    delete screen;
}

}  // namespace
}  // namespace classic_test

namespace classic_test {
namespace {

// `name` goes into the file name, which keeps the two sizes of a picture apart.
struct PictureSize {
    const char* name;
    int width;
    int height;
};
constexpr PictureSize kPictureSizes[] = {{"phone", 390, 844}, {"tablet", 1024, 1366}};

// Pictures of the subjects grid, topics, a recorded list, the live tab, previous sessions and the
// video time table at phone and tablet sizes, for a person to look at.
TEST_F(ClassicCourseTest, PicturesAtPhoneAndTabletSize) {
    // The recorded list shows a PDF by its release moment, so a fixed time keeps that row the same
    // from run to run.
    app::Clock::setFixed(QDateTime::fromString(u"2026-12-16T09:00:00Z"_qs, Qt::ISODate));
    for (const PictureSize& size : kPictureSizes) {
        // Resized before the screens are opened, so they are laid out for this size from the
        // start.
        nav.resize(size.width, size.height);
        // Waits 450 ms so that transitions and late drawing have settled, then grabs the whole
        // navigator with its top screen. For example, the first picture is saved as
        // subjects_phone.png. The check is that the file was written; what it shows is not
        // compared.
        const auto save = [&](const QString& name) {
            testing_support::spin(std::chrono::milliseconds(450));
            const QString path = QDir(testing_support::artefactDir(u"classic_course"_qs))
                                     .filePath(name + u"_"_qs + QString::fromLatin1(size.name) + u".png"_qs);
            EXPECT_TRUE(nav.grab().save(path)) << path.toStdString();
        };
        auto* subjects = open(new app::CourseSubjects(u"61"_qs, true, course("61", true)));
        ASSERT_TRUE(testing_support::waitUntil([&] { return subjects->cards().size() == 5; }));
        save(u"subjects"_qs);
        auto* topics = open(new app::CourseTopics(u"61"_qs, u"601"_qs, true, course("61", true)));
        ASSERT_TRUE(testing_support::waitUntil([&] { return topics->cards().size() == 3; }));
        save(u"topics"_qs);
        // Opened as not bought, so the picture has both an open and a locked video in it.
        auto* recorded = open(new app::CourseRecorded(
            {u"61"_qs, u"601"_qs, u"701"_qs, false, {}, course("61", false), u"Number series"_qs}));
        ASSERT_TRUE(testing_support::waitUntil([&] { return recorded->rows().size() == 6; }));
        save(u"recorded"_qs);
        auto* live = open(new app::CourseLiveUpcoming({u"61"_qs, false, std::nullopt, course("61", true)}));
        auto* layout = waitForView<app::TabLayout>(live->pane());
        ASSERT_TRUE(layout);
        save(u"live"_qs);
        // The live tab opens on its first page, so the previous sessions need this switch before
        // their picture is taken.
        layout->controller()->setIndex(1);
        save(u"previous_sessions"_qs);
        auto* timetable = open(new app::VideoTimetable(u"Timetable"_qs));
        // No route is added here, so the four cards come from the sandbox's own timetable data.
        // The screens of this round stay stacked until the navigator is emptied for the next size.
        ASSERT_TRUE(testing_support::waitUntil([&] { return timetable->cards().size() == 4; }));
        save(u"video_timetable"_qs);
        (void)nav.replaceAll(new QLabel(u"below"_qs), u"Below"_qs);
    }
}

}  // namespace
}  // namespace classic_test
