/*
 * Drives the dashboard's state machine with events against the sandbox server and checks the
 * states it emits, the requests it sends and what it leaves in local storage. A test first stores
 * a configuration or replaces a route, then adds an event, then waits, because the answers arrive
 * through the event loop. The recorded states pile up during a test, so a wait for a kind of state
 * that was already seen needs the list cleared first. Where nothing should happen, the tests let a
 * fixed time pass and then look.
 */
#include <gtest/gtest.h>

#include "app/models/my_course_data.h"
#include "app/storage/local_repo_keys.h"
#include "tests/app/dashboard/dashboard_fixture.h"

namespace app::dashboard_test {
namespace {

using testing_support::spin;
using testing_support::waitUntil;

// One LoadConfiguration event sets off the other loads, each according to its switch. The tiles
// travel inside the event because a separate state machine holds them.
TEST_F(DashboardTest, ConfigurationFansOutBySwitchesOutsideReview) {
    storeConfiguration({{"FEATURED_FOLDER_COURSES_IN_HOME", "1"},
                        {"SHOW_SOCIALS_IN_HOME", "0"},
                        {"SHOW_TESTIMONIALS", "1"},
                        {"TESTIMONIAL_DISPLAY", "1"}});
    bloc->add(LoadConfiguration{tiles});

    ASSERT_TRUE(waitFor<UserConfiguration>());
    EXPECT_TRUE(waitFor<RecentCoursesLoaded>());
    EXPECT_TRUE(waitFor<TestimonialsLoaded>());
    EXPECT_TRUE(waitFor<ShowShareTestimonialsWidget>());
    EXPECT_TRUE(waitFor<PrimaryTileDataUpdated>());
    // The links are fetched and the help numbers set though the row stays hidden.
    ASSERT_TRUE(waitFor<SocialMediaDataUpdated>());
    // A switch set to "0" hides the row but does not stop the fetch, so the state arrives with
    // show unset.
    EXPECT_FALSE(last<SocialMediaDataUpdated>()->show);
    EXPECT_EQ(flavor->whatsappInHelp, u"919900000001"_qs);
    EXPECT_EQ(flavor->phoneNumber, u"+919900000002"_qs);
    // The recorded list holds dashboard states only, so the tiles' progress is read from their own
    // state machine.
    EXPECT_TRUE(waitUntil([&] { return std::holds_alternative<DashboardTilesLoaded>(tiles->state()); }));
    EXPECT_FALSE(last<RecentCoursesLoaded>()->courses.empty());
    EXPECT_EQ(last<TestimonialsLoaded>()->testimonials.at(0).name, "Asha");
}

TEST_F(DashboardTest, ReviewModeSkipsTestimonialsAndPrimaryTilesButNotCoursesOrLinks) {
    flavor->testMode = true;
    // All the switches are on, so whatever is missing below is held back by review mode and not by
    // the configuration.
    storeConfiguration({{"FEATURED_FOLDER_COURSES_IN_HOME", "1"},
                        {"SHOW_SOCIALS_IN_HOME", "1"},
                        {"SHOW_TESTIMONIALS", "1"},
                        {"TESTIMONIAL_DISPLAY", "1"}});
    bloc->add(LoadConfiguration{tiles});

    ASSERT_TRUE(waitFor<RecentCoursesLoaded>());
    ASSERT_TRUE(waitFor<SocialMediaDataUpdated>());
    EXPECT_TRUE(last<SocialMediaDataUpdated>()->show);
    // An absence cannot be waited for. Once the two expected states are in, a little more time
    // gives an unwanted load the chance to show up.
    spin(std::chrono::milliseconds(200));
    // Counts requests whose path contains this text; zero means the testimonials were not even
    // asked for.
    EXPECT_EQ(requestsTo("approved_testimonials"), 0u);
    EXPECT_EQ(last<ShowShareTestimonialsWidget>(), nullptr);
    EXPECT_EQ(last<PrimaryTileDataUpdated>(), nullptr);
}

// Without a stored configuration the event ends quietly: no state, no request, and the tiles stay
// in their initial state.
TEST_F(DashboardTest, NoStoredConfigurationEmitsNothing) {
    bloc->add(LoadConfiguration{tiles});
    spin(std::chrono::milliseconds(300));
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(std::holds_alternative<SecondaryHomeInitial>(tiles->state()));
}

TEST_F(DashboardTest, SliderAnswers) {
    struct Case {
        const char* name;
        Json data;
        int expected;  // 0 loaded, 1 no data, 2 error
    };
    const Json banner = {{"id", "1"},       {"ImageLink", "a.png"}, {"TypeFlag", "1"},
                         {"Item_id", "31"}, {"title", "T"},         {"url", ""}};
    // One banner without a title spoils the whole answer: the valid one beside it is not delivered
    // and the result is an error.
    Json untitled = banner;
    untitled.erase("title");
    const std::vector<Case> cases = {
        {"one banner", Json::array({banner}), 0},
        {"empty list", Json::array(), 1},
        {"a banner without title", Json::array({banner, untitled}), 2},
        {"missing list", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's states; otherwise the wait below would end at once and last()
        // could find an old answer.
        states.clear();
        // The total stays 1 even for the empty and the missing list, so the outcome has to follow
        // from the list itself.
        Json body = {{"message", "ok"}, {"status", 200}, {"total", 1}};
        // A null in the table stands for a body without the "data" key, not for a key holding
        // null.
        if (!c.data.is_null()) body["data"] = c.data;
        // Registers the same route on each pass and counts on the newest answer being the one
        // served.
        server.addRoute("GET", "get/slider", sandbox::SandboxResponse::json(body));
        bloc->add(LoadSliderData{"0"});
        // Waits for any state at all, since the kind differs by case and a wrong kind should fail
        // below instead of timing out here.
        ASSERT_TRUE(waitUntil([&] { return !states.empty(); }));
        if (c.expected == 0) {
            ASSERT_NE(last<SliderLoaded>(), nullptr);
            EXPECT_EQ(last<SliderLoaded>()->banners.size(), 1u);
        }
        if (c.expected == 1) {
            EXPECT_NE(last<SliderNoData>(), nullptr);
        }
        if (c.expected == 2) {
            EXPECT_NE(last<SliderError>(), nullptr);
        }
    }
}

TEST_F(DashboardTest, SliderSendsOffsetAndUserAndANewListIsNotDropped) {
    bloc->add(LoadSliderData{"0"});
    ASSERT_TRUE(waitFor<SliderLoaded>());
    EXPECT_EQ(last<SliderLoaded>()->banners.size(), 3u);
    ASSERT_FALSE(server.requests().empty());
    // The offset given in the event goes out as "start". For the user only the presence of the
    // parameter is checked, not its value.
    EXPECT_EQ(server.requests().back().param("start").value_or(""), "0");
    EXPECT_TRUE(server.requests().back().param("userid").has_value());

    // Another state in between, then different banners: the watcher must see them.
    bloc->add(LoadShareTestimonialsWidget{});
    ASSERT_TRUE(waitFor<ShowShareTestimonialsWidget>());
    const Json one = {{"id", "9"},     {"ImageLink", "b.png"}, {"TypeFlag", "4"},
                      {"Item_id", ""}, {"title", "New"},       {"url", ""}};
    server.addRoute("GET", "get/slider",
                    sandbox::SandboxResponse::json(
                        {{"message", "ok"}, {"status", 200}, {"data", Json::array({one})}, {"total", 1}}));
    // Cleared after the route is replaced, so that the wait cannot be met by the first answer with
    // its three banners.
    states.clear();
    bloc->add(LoadSliderData{"0"});
    ASSERT_TRUE(waitFor<SliderLoaded>());
    EXPECT_EQ(last<SliderLoaded>()->banners.at(0).title, "New");
}

TEST_F(DashboardTest, CourseTopicsFollowThePaidFlagAsText) {
    std::vector<MyCourseData> courses;
    for (const Json& course : {Json{{"id", "1"}, {"course_slug", "banking"}, {"is_paid", "1"}},
                               Json{{"id", "2"}, {"course_slug", "ssc"}, {"is_paid", 1}},
                               Json{{"id", "3"}, {"course_slug", "free-gk"}, {"is_paid", "0"}},
                               Json{{"id", "4"}, {"course_slug", "banking"}, {"is_paid", "1"}}})
        courses.push_back(MyCourseData::fromJson(course));
    // The event carries no courses, so they have to be in the store before it is added.
    LocalRepo::setMyCourses(courses);
    bloc->add(SubscribeMyCoursesNotifications{});

    // Four courses give three topics in order of first appearance, as the second "banking" course
    // adds none. A paid flag of "1" or of the number 1 gives the plain form, and "0" puts "np-"
    // before the slug. The prefix is the package name set by the fixture.
    const std::vector<std::string> expected = {"org.velmora.classes-banking", "org.velmora.classes-ssc",
                                               "org.velmora.classes-np-free-gk"};
    ASSERT_TRUE(
        waitUntil([&] { return LocalRepo::getSlugs(LocalRepoKeys::myCoursesSlugsList).has_value(); }));
    EXPECT_EQ(*LocalRepo::getSlugs(LocalRepoKeys::myCoursesSlugsList), expected);
    EXPECT_EQ(cloud.push().subscribed,
              (QStringList{u"org.velmora.classes-banking"_qs, u"org.velmora.classes-ssc"_qs,
                           u"org.velmora.classes-np-free-gk"_qs}));
    // This event emits no state, which is why the test waits on the stored list instead.
    EXPECT_TRUE(states.empty());
}

TEST_F(DashboardTest, CategoryAndQuizListsLoad) {
    bloc->add(LoadCourseCategories{});
    bloc->add(LoadQuizUniqueExamNames{});
    ASSERT_TRUE(waitFor<CourseCategoriesLoaded>());
    ASSERT_TRUE(waitFor<QuizUnqiueNamesLoaded>());
    EXPECT_EQ(last<QuizUnqiueNamesLoaded>()->quizzes.size(), 2u);

    // Folder-course categories are asked for only when some are stored already.
    bloc->add(LoadFolderCourseCategories{});
    spin(std::chrono::milliseconds(200));
    EXPECT_EQ(last<FolderCourseCategoriesLoaded>(), nullptr);
    // Any stored entry opens the gate, so the categories loaded above serve as the seed for the
    // second try.
    LocalRepo::setFolderCourseCategories(last<CourseCategoriesLoaded>()->categories);
    bloc->add(LoadFolderCourseCategories{});
    ASSERT_TRUE(waitFor<FolderCourseCategoriesLoaded>());
    bool asked = false;
    // Looks through all requests, since the plain category load from before is among them and
    // lacks this mark.
    for (const auto& request : server.requests())
        if (request.param("folder_course").value_or("") == "1") asked = true;
    EXPECT_TRUE(asked);
}

TEST_F(DashboardTest, SavedQuestionsAreStoredWhenBookmarksAreOn) {
    QFile paper(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/files/test_papers/paper_501.json"));
    ASSERT_TRUE(paper.open(QIODevice::ReadOnly));
    const Json question = Json::parse(paper.readAll().toStdString()).at(0);
    // The route has to stand before the configuration is loaded, because that load is what
    // triggers the fetch of saved questions.
    server.addRoute("GET", "Test_Series/getSavedQuestions",
                    sandbox::SandboxResponse::json({{"status", 200}, {"data", Json::array({question})}}));
    // This switch belongs to the "test" section, so the "basic" part stays as the sandbox has it.
    storeConfiguration(Json::object(), {{"ENABLE_TEST_BOOKMARK", "1"}});
    bloc->add(LoadConfiguration{tiles});
    ASSERT_TRUE(waitFor<UserConfiguration>());
    // The configuration state does not mean that the questions are stored already, so the store is
    // polled on its own.
    EXPECT_TRUE(waitUntil([&] { return !LocalRepo::getSavedQuestions().empty(); }));
    EXPECT_EQ(requestsTo("getSavedQuestions"), 1u);
    ASSERT_EQ(LocalRepo::getSavedQuestions().size(), 1u);
    EXPECT_EQ(LocalRepo::getSavedQuestions().front(), question);  // kept as sent
}

}  // namespace
}  // namespace app::dashboard_test
