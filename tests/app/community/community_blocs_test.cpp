/*
 * Runs the community blocs against a local HTTP test server and checks the states they emit, the
 * requests they send and the records they parse. A test may first replace a route's answer, then
 * adds an event to a bloc while a StateLog watches it. It waits with settle for a state or a
 * request to appear, where needed with idle for the handlers to end, and then compares the log
 * with the requests the server recorded. Routes a test leaves alone are answered by the shared
 * fixture, so its stored student and sample lists show up in the expected values.
 */
#include <algorithm>

#include "tests/app/community/community_fixture.h"

namespace community_test {
namespace {

using app::DoubtBloc;

// A complete record that the list reader accepts. Entries in fields overwrite by key, so
// {{"image", nullptr}} leaves the key present with a null value; a test that needs a key to be
// absent has to erase it afterwards.
Json doubtRecord(const std::string& id, Json fields = Json::object()) {
    Json item{{"id", id},          {"doubt", "Question " + id},   {"exam_id", "2"},
              {"user_id", "77"},   {"user_name", "ravi"},         {"course_id", "31"},
              {"teacher_id", "7"}, {"teacher_name", "R. Sharma"}, {"image", ""},
              {"status", "1"},     {"timestamp", "1765880000"},   {"datetime", "2026-12-16 10:30:00"}};
    for (auto& [key, value] : fields.items()) item[key] = value;
    return item;
}

// Passed to answer as the query to match, so a replaced doubt list applies to requests for
// everyone and leaves the student's own list to the fixture.
const Json kEveryone{{"user_id", "-1"}};

// Carries both msg and message. The list reader needs message but not msg, so tests of a missing
// key build their envelope by hand.
Json doubtEnvelope(Json data) {
    return Json{{"status", 200}, {"msg", "ok"}, {"data", std::move(data)}, {"message", "ok"}};
}

class CommunityBlocsTest : public CommunityTest {
protected:
    // Adds `event` to the root machine `Bloc` and returns the names of the states it went
    // through until every handler ended.
    template <typename Bloc, typename Event>
    std::vector<std::string> statesOf(Event event) {
        auto machine = bloc<Bloc>();
        StateLog<Bloc> log(*machine);
        log.states.clear();  // the state held when watching started
        machine->add(std::move(event));
        // The first state may be only the loading one, so idle then waits for the rest. An event
        // that emits nothing fails here, so it cannot be tested through this helper.
        EXPECT_TRUE(settle([&] { return !log.states.empty(); }));
        EXPECT_TRUE(idle());
        return log.names();
    }
};

TEST_F(CommunityBlocsTest, DoubtEventsGoThroughTheirStates) {
    using Names = std::vector<std::string>;
    // routes runs before the event to change the server's answers; states is the exact sequence
    // expected, where an empty one means the event must emit nothing.
    struct Case {
        const char* name;
        std::function<void(CommunityBlocsTest&)> routes;
        app::DoubtEvent event;
        Names states;
    };
    // Order matters: the loop does not put the fixture's answers back, so for each route the cases
    // relying on them come before the cases that replace them.
    const std::vector<Case> cases = {
        {"everyone's doubts",
         [](auto&) {},
         app::LoadDoubt{u"-1"_qs, u"31"_qs, u"-1"_qs},
         {"DoubtLoading", "DoubtLoaded"}},
        {"an empty list",
         [](auto& t) { t.answer("GET", "doubt/get_doubt_list", doubtEnvelope(Json::array()), kEveryone); },
         app::LoadDoubt{u"-1"_qs, u"31"_qs, u"-1"_qs},
         {"DoubtLoading", "NoDoubts"}},
        {"a null image rejects the whole list",
         [](auto& t) {
             t.answer("GET", "doubt/get_doubt_list",
                      doubtEnvelope({doubtRecord("1"), doubtRecord("2", {{"image", nullptr}})}), kEveryone);
         },
         app::LoadDoubt{u"-1"_qs, u"31"_qs, u"-1"_qs},
         {"DoubtLoading", "DoubtError"}},
        {"a missing teacher name rejects the whole list",
         [](auto& t) {
             Json bad = doubtRecord("2");
             bad.erase("teacher_name");
             t.answer("GET", "doubt/get_doubt_list", doubtEnvelope({doubtRecord("1"), bad}), kEveryone);
         },
         app::LoadDoubt{u"-1"_qs, u"31"_qs, u"-1"_qs},
         {"DoubtLoading", "DoubtError"}},
        {"a doubt list without msg is read",
         [](auto& t) {
             // Together with the next case this fixes which key counts: without msg the list
             // loads, without message it fails.
             t.answer("GET", "doubt/get_doubt_list",
                      Json{{"status", 200}, {"data", {doubtRecord("1")}}, {"message", "m"}}, kEveryone);
         },
         app::LoadDoubt{u"-1"_qs, u"31"_qs, u"-1"_qs},
         {"DoubtLoading", "DoubtLoaded"}},
        {"a doubt list without message is rejected",
         [](auto& t) {
             t.answer("GET", "doubt/get_doubt_list",
                      Json{{"status", 200}, {"msg", "m"}, {"data", {doubtRecord("1")}}}, kEveryone);
         },
         app::LoadDoubt{u"-1"_qs, u"31"_qs, u"-1"_qs},
         {"DoubtLoading", "DoubtError"}},
        {"a day/month/year date rejects the list",
         [](auto& t) {
             // A date that cannot be read fails the load instead of leaving that doubt without a
             // date.
             t.answer("GET", "doubt/get_doubt_list",
                      doubtEnvelope({doubtRecord("1", {{"datetime", "16/12/2026 10:30"}})}), kEveryone);
         },
         app::LoadDoubt{u"-1"_qs, u"31"_qs, u"-1"_qs},
         {"DoubtLoading", "DoubtError"}},
        {"teachers, read without msg",
         [](auto&) {},
         app::LoadDoubtTeacher{u"31"_qs},
         {"DoubtTeacherLoading", "DoubtTeacherLoaded"}},
        {"no teachers",
         [](auto& t) {
             // Same shape as the exams answer below, yet accepted: the teacher reader does without
             // msg, and an empty list gets its own state.
             t.answer("GET", "get/getteacherbycourse",
                      Json{{"status", 200}, {"message", ""}, {"data", Json::array()}});
         },
         app::LoadDoubtTeacher{u"31"_qs},
         {"DoubtTeacherLoading", "NoDoubtTeachers"}},
        {"exams", [](auto&) {}, app::LoadDoubtExam{u"-1"_qs}, {"DoubtExamLoading", "DoubtExamLoaded"}},
        {"exams without msg are rejected",
         [](auto& t) {
             t.answer("GET", "doubt/get_doubt_exams",
                      Json{{"status", 200}, {"data", Json::array()}, {"message", ""}});
         },
         app::LoadDoubtExam{u"-1"_qs},
         {"DoubtExamLoading", "DoubtError"}},
        {"comments load under the exam loading state",
         [](auto&) {},
         app::LoadAddDoubtComment{u"301"_qs, u"-1"_qs},
         {"DoubtExamLoading", "AddDoubtCommentLoaded"}},
        {"no comments",
         [](auto&) {},
         app::LoadAddDoubtComment{u"999"_qs, u"-1"_qs},
         {"DoubtExamLoading", "AddDoubtCommentNoData"}},
        {"comments without msg are rejected",
         [](auto& t) {
             t.answer("GET", "doubt/get_doubt_comments",
                      Json{{"status", 200}, {"data", Json::array()}, {"message", ""}},
                      Json{{"doubt_id", "301"}});
         },
         app::LoadAddDoubtComment{u"301"_qs, u"-1"_qs},
         {"DoubtExamLoading", "AddDoubtCommentError"}},
        {"a doubt posted",
         [](auto&) {},
         app::AddDoubt{u"q"_qs, u"2"_qs, u"31"_qs, u"7"_qs, QString(), u"R. Sharma"_qs},
         {"AddingDoubt", "DoubtAdded"}},
        {"a refused doubt",
         [](auto& t) {
             // The empty object matches a request whatever its parameters; the last argument is
             // the HTTP status, which the body repeats.
             t.answer("POST", "doubt/add_doubt", Json{{"status", 500}}, Json::object(), 500);
         },
         app::AddDoubt{u"q"_qs, u"2"_qs, u"31"_qs, u"7"_qs, QString(), QString()},
         {"AddingDoubt", "DoubtError"}},
        {"a comment posted",
         [](auto&) {},
         app::AddComment{u"301"_qs, u"c"_qs, QString()},
         {"AddingDoubt", "CommentAdded"}},
        {"a doubt removed", [](auto&) {}, app::DeleteDoubt{u"301"_qs}, {"DoubtDeleted"}},
        {"a removal answered 204 emits nothing",
         [](auto& t) { t.answer("POST", "doubt/remove_doubt", Json::object(), Json::object(), 204); },
         app::DeleteDoubt{u"301"_qs},
         {}},
        {"a comment removed", [](auto&) {}, app::DeleteComment{u"902"_qs}, {"CommentDeleted"}},
        {"a failed comment removal",
         [](auto& t) {
             // Removals have no loading state, so a failure shows up as a single DoubtError.
             t.answer("POST", "doubt/remove_doubt_comment", Json{{"status", 404}}, Json::object(), 404);
         },
         app::DeleteComment{u"902"_qs},
         {"DoubtError"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        c.routes(*this);
        auto machine = bloc<DoubtBloc>();
        StateLog<DoubtBloc> log(*machine);
        log.states.clear();
        machine->add(c.event);
        // A case expecting no states, such as the 204 answer, has nothing to settle on and relies
        // on idle alone. Using >= lets an unexpected extra state through to the exact comparison
        // below, where it is reported.
        if (!c.states.empty()) {
            EXPECT_TRUE(settle([&] { return log.states.size() >= c.states.size(); }));
        }
        EXPECT_TRUE(idle());
        EXPECT_EQ(log.names(), c.states);
    }
}

TEST_F(CommunityBlocsTest, UserFilterSendsEveryoneOrTheSignedInStudent) {
    struct Case {
        QString filter;
        std::string sent;
    };
    // -1 goes out unchanged, while an empty or blank filter is replaced by the stored student's
    // id, 42.
    const Case cases[] = {{u"-1"_qs, "-1"}, {QString(), "42"}, {u"   "_qs, "42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        server.clearRequests();
        bloc<DoubtBloc>()->add(app::LoadDoubt{u"-1"_qs, u"31"_qs, c.filter});
        ASSERT_TRUE(settle([&] { return !requestsOf("doubt/get_doubt_list").empty(); }));
        ASSERT_TRUE(idle());
        const auto sent = requestsOf("doubt/get_doubt_list");
        ASSERT_EQ(sent.size(), 1u);
        // param yields an optional, so a parameter that was not sent also fails the comparison.
        EXPECT_EQ(sent[0].param("user_id"), c.sent);
        EXPECT_EQ(sent[0].param("course_id"), "31");
        EXPECT_EQ(sent[0].param("start"), "-1");
    }
}

TEST_F(CommunityBlocsTest, AllAndOwnDoubtsAnsweredInReverseOrderEachKeepTheirList) {
    // Everyone's list answers last.
    answer("GET", "doubt/get_doubt_list",
           doubtEnvelope({doubtRecord("1"), doubtRecord("2"), doubtRecord("3")}), kEveryone, 200, 400);
    auto machine = bloc<DoubtBloc>();
    StateLog<DoubtBloc> log(*machine);
    // The two requests differ only in the last field. The replaced answer, three records held back
    // by 400, matches the first alone; the second gets the fixture's two records.
    const app::LoadDoubt everyone{u"-1"_qs, u"31"_qs, u"-1"_qs};
    const app::LoadDoubt own{u"-1"_qs, u"31"_qs, QString()};
    machine->add(everyone);
    machine->add(own);
    ASSERT_TRUE(settle([&] { return log.all<app::DoubtLoaded>().size() == 2; }));
    const auto loaded = log.all<app::DoubtLoaded>();
    // Answers are logged as they arrive, so the request added second comes first. Each state
    // carries its own request, which is how a list is matched to what was asked.
    EXPECT_EQ(loaded[0].request, own);
    EXPECT_EQ(loaded[0].list.size(), 2u);
    EXPECT_EQ(loaded[1].request, everyone);
    EXPECT_EQ(loaded[1].list.size(), 3u);
    // The current state belongs to the slower answer, not to the latest request, so code reading
    // it has to check which request it holds.
    EXPECT_EQ(app::doubtListRequestOf(machine->state()), everyone);
}

TEST_F(CommunityBlocsTest, DoubtPostAndCommentCarryTheStoredStudent) {
    auto machine = bloc<DoubtBloc>();
    machine->add(
        app::AddDoubt{u"  why?  "_qs, u"2"_qs, u"31"_qs, u"9"_qs, u"https://x/p.png"_qs, u"R. Sharma"_qs});
    machine->add(app::AddComment{u"301"_qs, u"thanks"_qs, QString()});
    // The two events are added back to back, so seeing the comment arrive does not prove that the
    // post has; idle waits for both.
    ASSERT_TRUE(settle([&] { return requestsOf("doubt/add_doubt_comment").size() == 1; }));
    ASSERT_TRUE(idle());
    const auto posted = requestsOf("doubt/add_doubt");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].param("doubt"), "  why?  ");
    EXPECT_EQ(posted[0].param("teacher_id"), "9");
    // Neither event carries a user id; 42 comes from the stored student.
    EXPECT_EQ(posted[0].param("user_id"), "42");
    EXPECT_EQ(posted[0].param("image_url"), "https://x/p.png");
    const auto commented = requestsOf("doubt/add_doubt_comment");
    ASSERT_EQ(commented.size(), 1u);
    EXPECT_EQ(commented[0].param("doubt_id"), "301");
    EXPECT_EQ(commented[0].param("user_id"), "42");
    // An empty image address is sent as an empty parameter rather than left out.
    EXPECT_EQ(commented[0].param("image_url"), "");
}

TEST_F(CommunityBlocsTest, DoubtDatesWithABlankAndNoZoneAreLocalTime) {
    answer("GET", "doubt/get_doubt_list",
           doubtEnvelope({doubtRecord("1", {{"datetime", "2026-12-16 10:30:00"}}),
                          doubtRecord("2", {{"datetime", "2026-12-16T10:30:00.250+05:30"}})}),
           kEveryone);
    auto machine = bloc<DoubtBloc>();
    StateLog<DoubtBloc> log(*machine);
    machine->add(app::LoadDoubt{u"-1"_qs, u"31"_qs, u"-1"_qs});
    ASSERT_TRUE(settle([&] { return !log.all<app::DoubtLoaded>().empty(); }));
    const auto list = log.all<app::DoubtLoaded>().front().list;
    // Text without a zone is taken as local time, so the expected value is built in local time
    // too.
    EXPECT_EQ(list[0].datetime, QDateTime(QDate(2026, 12, 16), QTime(10, 30), Qt::LocalTime));
    // 10:30:00.250 at +05:30 is 05:00:00.250 UTC. Comparing in UTC keeps the result independent of
    // the machine's zone and shows that the milliseconds survive.
    EXPECT_EQ(list[1].datetime.toUTC(), QDateTime(QDate(2026, 12, 16), QTime(5, 0, 0, 250), Qt::UTC));
}

TEST_F(CommunityBlocsTest, HelpAndReviewsSucceedOnlyOnAnAcceptingEnvelope) {
    const app::LoadHelp help{u"a@b.in"_qs, QString(),        u"Asha"_qs,
                             u"Others"_qs, u"9876543210"_qs, u"long text"_qs};
    EXPECT_EQ(statesOf<app::HelpBloc>(help), (std::vector<std::string>{"HelpLoading", "HelpSubmitted"}));
    app::LoadHelp refused = help;
    refused.reason = u"short"_qs;
    auto helpBloc = bloc<app::HelpBloc>();
    StateLog<app::HelpBloc> helpLog(*helpBloc);
    helpBloc->add(refused);
    ASSERT_TRUE(settle([&] { return !helpLog.all<app::HelpError>().empty(); }));
    EXPECT_EQ(helpLog.all<app::HelpError>().front().message,
              u"Your request could not be taken: please write a longer description."_qs);
    const auto sent = requestsOf("post/help");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].param("username"), "Asha");
    EXPECT_EQ(sent[0].param("photo"), "");

    EXPECT_EQ(statesOf<app::TestimonialBloc>(app::AddTestimonialEvent{u"good"_qs, 3}),
              (std::vector<std::string>{"TestimonialLoading", "TestimonialSubmittedState"}));
    EXPECT_EQ(statesOf<app::TestimonialBloc>(app::AddTestimonialEvent{u"bad"_qs, 1}),
              (std::vector<std::string>{"TestimonialLoading", "TestimonialFailedState"}));
    // bloc hands back the same machine that statesOf used, so its failed state, with the message,
    // can still be read here.
    EXPECT_EQ(std::get<app::TestimonialFailedState>(bloc<app::TestimonialBloc>()->state()).message,
              u"Reviews need at least two stars to be published."_qs);
    const auto reviews = requestsOf("post/insert_testimonial");
    ASSERT_EQ(reviews.size(), 2u);
    // Ratings go out with one decimal even when whole: 3 becomes 3.0, and 4.5 stays as it is.
    EXPECT_EQ(reviews[0].param("rating"), "3.0");
    EXPECT_EQ(reviews[0].param("user_id"), "42");
    EXPECT_EQ(app::TestimonialBloc::ratingText(0), u"0.0"_qs);
    EXPECT_EQ(app::TestimonialBloc::ratingText(4.5), u"4.5"_qs);
}

TEST_F(CommunityBlocsTest, PhotoDoubtFailuresAreErrorsNeverNoSolution) {
    struct Case {
        const char* name;
        std::function<void(CommunityBlocsTest&)> routes;
        std::vector<std::string> states;
    };
    // NoData is kept for a successful answer that simply has no match list; a match that cannot be
    // read and a failed request both end in AskDoubtError.
    const Case cases[] = {
        {"matches", [](auto&) {}, {"AskDoubtLoading", "AskDoubtLoaded"}},
        {"no match list",
         [](auto& t) {
             t.answer("POST", "post/doubtnut_ask",
                      Json{{"status", 200},
                           {"message", "ok"},
                           {"data", {{"question_id", "q"}, {"ocr_text", ""}, {"question_image", ""}}}});
         },
         {"AskDoubtLoading", "AskDoubtNoData"}},
        {"a match without resource_type",
         [](auto& t) {
             Json match{{"question_id", "m"}, {"ocr_text", "t"}, {"subject", "s"}, {"chapter", "c"}};
             t.answer("POST", "post/doubtnut_ask",
                      Json{{"status", 200},
                           {"message", "ok"},
                           {"data",
                            {{"question_id", "q"},
                             {"ocr_text", ""},
                             {"question_image", ""},
                             {"matched_questions", {match}}}}});
         },
         {"AskDoubtLoading", "AskDoubtError"}},
        {"the server fails",
         [](auto& t) {
             t.answer("POST", "post/doubtnut_ask", Json{{"status", 502}}, Json::object(), 502);
         },
         {"AskDoubtLoading", "AskDoubtError"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.routes(*this);
        EXPECT_EQ(statesOf<app::AskDoubtBloc>(app::LoadApi{u"https://x/q.png"_qs}), c.states);
    }
    // Nothing listens at the address: a transport failure.
    app::FlavorConfig::instance().baseUrl = u"http://127.0.0.1:1/"_qs;
    // Comes last because the changed base address also applies to whatever is requested afterwards
    // in this test.
    EXPECT_EQ(statesOf<app::AskDoubtBloc>(app::LoadApi{u"https://x/q.png"_qs}),
              (std::vector<std::string>{"AskDoubtLoading", "AskDoubtError"}));
}

TEST_F(CommunityBlocsTest, AnswerVideoAndItsStatistics) {
    auto machine = bloc<app::ViewAnswerBloc>();
    StateLog<app::ViewAnswerBloc> log(*machine);
    machine->add(app::LoadAnswer{u"q-100"_qs, u"m-1"_qs});
    ASSERT_TRUE(settle([&] { return !log.all<app::ViewAnswerLoaded>().empty(); }));
    const app::AnswerVideoDetails details = log.all<app::ViewAnswerLoaded>().front().details;
    EXPECT_EQ(details.videoAddress(), server.baseUrl() + "files/media/lecture.mp4");
    const auto asked = requestsOf("post/doubtnut_view_answer");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].param("parent_id"), "q-100");
    EXPECT_EQ(asked[0].param("question_id"), "m-1");
    // Taken before the statistics event, which must send its request without emitting a state;
    // idle runs before the count is compared, so a late state would be noticed.
    const std::size_t states = log.states.size();
    machine->add(app::UpdateAnswerView{u"v-555"_qs, 12500, 7000});
    ASSERT_TRUE(settle([&] { return !requestsOf("post/doubtnut_update_views").empty(); }));
    ASSERT_TRUE(idle());
    const auto update = requestsOf("post/doubtnut_update_views").front();
    EXPECT_EQ(update.param("view_id"), "v-555");
    EXPECT_EQ(update.param("engage_time"), "12500");
    EXPECT_EQ(update.param("video_time"), "7000");
    EXPECT_EQ(log.states.size(), states);
}

TEST_F(CommunityBlocsTest, FeedStatesNameTheirFeedAndItsSharing) {
    auto machine = bloc<app::FeedBloc>();
    StateLog<app::FeedBloc> log(*machine);
    // All three are added before any is awaited, and each must still produce its own FeedLoaded; a
    // later load does not cancel an earlier one.
    for (const QString& course : {QString(), u"-1"_qs, u"31"_qs})
        machine->add(app::LoadFeed{u"-1"_qs, course});
    ASSERT_TRUE(settle([&] { return log.all<app::FeedLoaded>().size() == 3; }));
    std::vector<std::string> courses;
    for (const auto& request : requestsOf("get/getposts")) {
        // Keeps a parameter that was not sent apart from one sent empty: the null course has to
        // arrive as an empty string.
        courses.push_back(request.param("courseid").value_or("absent"));
        EXPECT_EQ(request.param("start"), "-1");
    }
    std::sort(courses.begin(), courses.end());  // the three may reach the server in any order
    EXPECT_EQ(courses, (std::vector<std::string>{"", "-1", "31"}));
    for (const auto& loaded : log.all<app::FeedLoaded>()) {
        EXPECT_FALSE(loaded.sharing);  // no stored configuration
        EXPECT_EQ(loaded.posts.size(), 8u);
    }
    // A post without "video_url" fails the whole feed.
    answer("GET", "get/getposts",
           Json{{"status", 200},
                {"message", "ok"},
                {"data",
                 {{{"id", "1"},
                   {"course_id", ""},
                   {"sortingparam", "1"},
                   {"title", "t"},
                   {"language", "en"},
                   {"image_url", ""},
                   {"item_type", "0"},
                   {"item_id", ""},
                   {"url", ""},
                   {"added_on", "2026-12-16T08:00:00"}}}},
                {"total", 1}});
    // The machine still holds a FeedLoaded from above; statesOf drops it, so the names cover this
    // load alone.
    EXPECT_EQ(statesOf<app::FeedBloc>(app::LoadFeed{u"-1"_qs, u"31"_qs}),
              (std::vector<std::string>{"FeedLoading", "FeedError"}));
}

TEST_F(CommunityBlocsTest, BlogsPageUntilAnEmptyPageAndANewOpeningStartsOver) {
    auto machine = bloc<app::BlogsBloc>();
    StateLog<app::BlogsBloc> log(*machine);
    // The second field identifies the opening of the list: loads with the same number extend one
    // list, a new number starts another.
    machine->add(app::LoadBlogs{u"0"_qs, 1});
    ASSERT_TRUE(settle([&] { return log.all<app::BlogsLoaded>().size() == 1; }));
    // The next page starts at the number of blogs already held, so each page must have arrived
    // before the next is asked for: 0, then 10, then 20.
    machine->add(app::LoadBlogs{QString::number(machine->loadedCount()), 1});
    ASSERT_TRUE(settle([&] { return log.all<app::BlogsLoaded>().size() == 2; }));
    EXPECT_EQ(log.all<app::BlogsLoaded>().back().blogs.size(), 20u);
    machine->add(app::LoadBlogs{QString::number(machine->loadedCount()), 1});
    // The third page, from 20, is empty and gives a different state that marks the end.
    ASSERT_TRUE(settle([&] { return !log.all<app::AllBlogsDataLoaded>().empty(); }));
    std::vector<std::string> starts;
    for (const auto& request : requestsOf("get/blogsv2"))
        starts.push_back(request.param("start").value_or(""));
    EXPECT_EQ(starts, (std::vector<std::string>{"0", "10", "20"}));
    // A new opening: its first page alone, and a late page of the old one is dropped.
    answer("GET", "get/blogsv2",
           Json{{"status", 200}, {"message", ""}, {"data", Json::array()}, {"total", 0}},
           Json{{"start", "30"}}, 200, 300);
    machine->add(app::LoadBlogs{u"30"_qs, 1});
    machine->add(app::LoadBlogs{u"0"_qs, 2});
    ASSERT_TRUE(settle([&] { return log.all<app::BlogsLoaded>().size() == 3; }));
    // Waits out the page held back by 300; without this the checks below could pass before the old
    // answer had arrived.
    ASSERT_TRUE(idle());
    // Ten, not thirty: opening 2 does not build on the twenty blogs of opening 1.
    EXPECT_EQ(log.all<app::BlogsLoaded>().back().blogs.size(), 10u);
    EXPECT_TRUE(std::holds_alternative<app::BlogsLoaded>(machine->state()));
    // Still the one from the earlier end of the list; accepting the late empty page would have
    // added a second.
    EXPECT_EQ(log.all<app::AllBlogsDataLoaded>().size(), 1u);
}

TEST_F(CommunityBlocsTest, CounsellingAndJobAlertsReadTheirEnvelopes) {
    EXPECT_EQ(statesOf<app::CounsellingBloc>(app::LoadCounselling{u"0"_qs}),
              (std::vector<std::string>{"CounsellingLoading", "CounsellingLoaded"}));
    // The one record has just these four fields and is not accepted, so the load ends in an error
    // rather than an empty list.
    answer("GET", "get/counsellinglist",
           Json{{"status", 200},
                {"data", {{{"c_id", "1"}, {"c_title", "t"}, {"c_price", "1"}, {"c_link", ""}}}},
                {"message", ""}});
    EXPECT_EQ(statesOf<app::CounsellingBloc>(app::LoadCounselling{u"0"_qs}),
              (std::vector<std::string>{"CounsellingLoading", "CounsellingError"}));

    auto jobs = bloc<app::JobAlertsBloc>();
    StateLog<app::JobAlertsBloc> log(*jobs);
    for (const QString& category : {u"1"_qs, u"2"_qs, u"3"_qs})
        jobs->add(app::LoadJobCategory{u"-1"_qs, category});
    ASSERT_TRUE(settle([&] { return log.all<app::JobCategoryLoaded>().size() == 3; }));
    // Each job is checked against the request stored in its own state rather than by position,
    // since the three loads may finish in any order.
    for (const auto& loaded : log.all<app::JobCategoryLoaded>())
        for (const auto& job : loaded.list)
            EXPECT_EQ(QString::fromStdString(job.category), loaded.request.category);
    Json job{{"id", "1"}, {"title", "t"}, {"link", ""}, {"category", "2"}, {"image", ""}};
    answer("GET", "get/job_notifications",
           Json{{"status", 200}, {"message", ""}, {"data", {job}}, {"total", 1}}, Json{{"category", "2"}});
    EXPECT_EQ(statesOf<app::JobAlertsBloc>(app::LoadJobCategory{u"-1"_qs, u"2"_qs}),
              (std::vector<std::string>{"JobAlertsLoading", "JobAlertsError"}));
}

}  // namespace
}  // namespace community_test
