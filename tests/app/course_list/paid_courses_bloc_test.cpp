#include <QString>

#include "app/models/all_course_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/course_list/course_list_fixture.h"

namespace course_list_test {
namespace {

using namespace app;

// The kind of each state, for compact expectations.
std::string kind(const PaidCoursesState& state) {
    static const char* names[] = {"Initial",          "CoursesLoading",      "AllCoursesLoading",
                                  "MyCoursesLoading", "AllCoursesLoaded",    "MyCoursesLoaded",
                                  "CourseByIdLoaded", "SubCategoriesLoaded", "NoCourses",
                                  "NoSubCategories",  "CourseError"};
    return names[state.index()];
}

std::vector<std::string> kinds(const std::vector<PaidCoursesState>& states) {
    std::vector<std::string> out;
    for (const auto& state : states) out.push_back(kind(state));
    return out;
}

class PaidCoursesBlocTest : public CourseListTest {
protected:
    // Adds `event`, waits for `count` states and returns them.
    std::vector<PaidCoursesState> run(PaidCoursesEvent event, std::size_t count) {
        auto bloc = paidBloc();
        auto recorder = record(*bloc);
        bloc->add(std::move(event));
        EXPECT_TRUE(testing_support::waitUntil([&] { return recorder->states.size() >= count; }));
        testing_support::spin(std::chrono::milliseconds(20));
        return recorder->states;
    }

    // Puts another screen's answer in front (an exam without sub-categories), waited for.
    void showAnotherRequest() {
        paidBloc()->add(LoadSubCategories{"Railways"});
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return std::holds_alternative<NoSubCategories>(paidBloc()->state()); }));
    }
};

// One table over the events: what each emits, in order, and what its result carries.
TEST_F(PaidCoursesBlocTest, EachEventEmitsOneLoadingStateAndOneResultForItsOwnRequest) {
    server.addRoute("GET", "get/courselist",
                    [](const sandbox::RecordedRequest& request) -> sandbox::SandboxResponse {
                        if (request.param("exam_name") == "none")
                            return sandbox::SandboxResponse::json(
                                {{"message", ""}, {"status", 200}, {"data", Json::array()}});
                        if (request.param("exam_name") == "down")
                            return sandbox::SandboxResponse::envelope(500, "down", nullptr);
                        return sandbox::SandboxResponse::json(
                            {{"message", ""}, {"status", 200}, {"data", Json::array({Json{{"id", "51"}}})}});
                    });
    struct Case {
        const char* name;
        PaidCoursesEvent event;
        std::vector<std::string> states;
    };
    LoadAllCourses none;
    none.query["exam_name"] = "none";
    LoadAllCourses down;
    down.query["exam_name"] = "down";
    LoadKorvelFilterCourses korvel;
    korvel.query["exam"] = "SSC";
    const std::vector<Case> cases = {
        {"all courses", LoadAllCourses{}, {"AllCoursesLoading", "AllCoursesLoaded"}},
        {"an empty list", none, {"AllCoursesLoading", "NoCourses"}},
        {"a failing list", down, {"AllCoursesLoading", "CourseError"}},
        {"sub-categories", LoadSubCategories{"SSC"}, {"CoursesLoading", "SubCategoriesLoaded"}},
        {"no sub-categories", LoadSubCategories{"Railways"}, {"CoursesLoading", "NoSubCategories"}},
        {"the Korvel filter", korvel, {"CoursesLoading", "SubCategoriesLoaded"}},
        {"a known id", LoadCourseById{"54"}, {"CoursesLoading", "CourseByIdLoaded"}},
        // An id the server does not know is an empty course list, not "no courses".
        {"an unknown id", LoadCourseById{"999"}, {"CoursesLoading", "CourseByIdLoaded"}},
        {"a record", LoadCourseByModel{course({{"id", "7"}})}, {"CourseByIdLoaded"}},
        {"my courses", LoadMyCourses{}, {"MyCoursesLoading", "MyCoursesLoaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto states = run(c.event, c.states.size());
        EXPECT_EQ(kinds(states), c.states);
        for (const auto& state : states) EXPECT_EQ(requestOf(state), requestKey(c.event));
    }
    const auto byId = run(LoadCourseById{"999"}, 2);
    EXPECT_TRUE(std::get<CourseByIdLoaded>(byId.back()).courses.empty());
    const auto byModel = run(LoadCourseByModel{course({{"id", "7"}})}, 1);
    ASSERT_EQ(std::get<CourseByIdLoaded>(byModel.back()).courses.size(), 1u);
}

TEST_F(PaidCoursesBlocTest, MyCoursesSendTheStoredUserAndCarryTheExpirySwitch) {
    // No user and no configuration: an empty user id and the switch "0".
    auto states = run(LoadMyCourses{}, 2);
    EXPECT_EQ(std::get<MyCoursesLoaded>(states.back()).expiryDateEnabled, "0");
    ASSERT_EQ(sent("get/mycoursev2"), 1u);
    EXPECT_EQ(server.requests().back().param("userid"), "");
    EXPECT_EQ(server.requests().back().param("type"), "all");

    storeSession("501");
    ConfigurationModel config;
    config.course.EXPIRY_DATE_ENABLED = "1";
    LocalRepo::setConfiguration(config);
    // Another screen's answer showing, so the stored list is not one read behind the server's.
    showAnotherRequest();
    states = run(LoadMyCoursesCache{}, 2);
    EXPECT_EQ(std::get<MyCoursesLoaded>(states.back()).expiryDateEnabled, "1");
    states = run(LoadMyCourses{}, 2);
    EXPECT_EQ(std::get<MyCoursesLoaded>(states.back()).expiryDateEnabled, "1");
    EXPECT_EQ(server.requests().back().param("userid"), "501");
}

// The stored list and the server's answer to the same request, in both orders, and a stored
// list that does not read.
TEST_F(PaidCoursesBlocTest, AStoredListNeverReplacesTheServersAnswerAndACorruptOneIsDropped) {
    LocalRepo::setAllCourses({course({{"id", "1"}, {"course_name", "stored"}})});
    auto bloc = paidBloc();

    // Stored first, then the server: both show, the server's last.
    auto recorder = record(*bloc);
    bloc->add(LoadAllCoursesCache{});
    bloc->add(LoadAllCourses{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return recorder->states.size() >= 4; }));
    EXPECT_EQ(kinds(recorder->states), (std::vector<std::string>{"AllCoursesLoading", "AllCoursesLoaded",
                                                                 "AllCoursesLoading", "AllCoursesLoaded"}));
    EXPECT_EQ(std::get<AllCoursesLoaded>(recorder->states[1]).courses.size(), 1u);
    EXPECT_EQ(std::get<AllCoursesLoaded>(recorder->states[3]).courses.size(), 4u);

    // The server's answer showing, a stored list read afterwards is dropped whole.
    recorder = record(*bloc);
    bloc->add(LoadAllCoursesCache{});
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_TRUE(recorder->states.empty());
    EXPECT_EQ(std::get<AllCoursesLoaded>(bloc->state()).courses.size(), 4u);

    // A stored list that does not read is an empty one, and the entry goes.
    LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::allCourses),
                                             u"[{\"id\": "_qs);
    LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::myCourses), u"not a list"_qs);
    for (PaidCoursesEvent event :
         {PaidCoursesEvent(LoadAllCoursesCache{}), PaidCoursesEvent(LoadMyCoursesCache{})}) {
        showAnotherRequest();
        const auto states = run(event, 2);
        ASSERT_EQ(states.size(), 2u);
        if (const auto* all = std::get_if<AllCoursesLoaded>(&states.back()))
            EXPECT_TRUE(all->courses.empty());
        else
            EXPECT_TRUE(std::get<MyCoursesLoaded>(states.back()).courses.empty());
    }
    EXPECT_FALSE(LocalRepo::sharedPreferences().contains(QString::fromLatin1(LocalRepoKeys::allCourses)));
    EXPECT_FALSE(LocalRepo::sharedPreferences().contains(QString::fromLatin1(LocalRepoKeys::myCourses)));
}

// An offline device: the stored list first, then the failure stays.
TEST_F(PaidCoursesBlocTest, OfflineTheStoredListShowsThenTheErrorStays) {
    LocalRepo::setAllCourses({course({{"id", "1"}})});
    FlavorConfig::instance().baseUrl = u"http://127.0.0.1:1/"_qs;
    auto bloc = paidBloc();
    auto recorder = record(*bloc);
    bloc->add(LoadAllCoursesCache{});
    bloc->add(LoadAllCourses{});
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return std::holds_alternative<CourseError>(bloc->state()); }));
    EXPECT_EQ(kind(recorder->states[1]), "AllCoursesLoaded");
    EXPECT_FALSE(std::get<CourseError>(bloc->state()).message.isEmpty());
}

// Only the server's whole list is stored, once per distinct list.
TEST_F(PaidCoursesBlocTest, TheWholeListIsStoredOncePerDistinctListAndACategorysListNever) {
    auto& store = LocalRepo::sharedPreferences();
    const QString key = QString::fromLatin1(LocalRepoKeys::allCourses);
    LoadAllCourses category;
    category.query["exam_name"] = "SSC CGL";
    run(category, 2);
    EXPECT_FALSE(store.getString(key)) << "a category's list is not the catalogue";

    run(LoadAllCourses{}, 2);
    ASSERT_TRUE(store.getString(key));
    EXPECT_EQ(LocalRepo::getAllCourses().size(), 4u);
    // The same list stored in another spelling: an unchanged answer leaves the text alone.
    const QString spelled = QString::fromStdString(Json::parse(store.getString(key)->toStdString()).dump(2));
    store.setString(key, spelled);
    showAnotherRequest();
    run(LoadAllCourses{}, 2);
    EXPECT_EQ(store.getString(key), spelled);

    server.addRoute("GET", "get/courselist",
                    sandbox::SandboxResponse::json(
                        {{"message", ""}, {"status", 200}, {"data", Json::array({Json{{"id", "99"}}})}}));
    run(LoadAllCourses{}, 2);
    ASSERT_EQ(LocalRepo::getAllCourses().size(), 1u);
    EXPECT_NE(store.getString(key), spelled);
}

// A catalogue of a thousand courses is read, compared and stored on a worker, and read back from
// the store there too: with every worker held the GUI thread goes on turning and the list waits.
TEST_F(PaidCoursesBlocTest, AThousandCourseListIsReadAndStoredOffTheGuiThread) {
    // Without optimisation and under the sanitizers, reading, comparing and storing a thousand
    // courses takes several seconds, and on a loaded machine it took more than ten.
    constexpr auto kLoaded = std::chrono::seconds(40);
    const Json list = thousandCourses();
    server.addRoute("GET", "get/courselist",
                    sandbox::SandboxResponse::json({{"message", ""}, {"status", 200}, {"data", list}}));
    auto bloc = paidBloc();
    auto recorder = record(*bloc);
    {
        HeldWorkers held;
        bloc->add(LoadAllCourses{});
        // Far longer than the reply and the read take on this thread.
        testing_support::spin(std::chrono::milliseconds(1000));
        EXPECT_EQ(kinds(recorder->states), std::vector<std::string>{"AllCoursesLoading"});
        EXPECT_FALSE(LocalRepo::sharedPreferences().contains(QString::fromLatin1(LocalRepoKeys::allCourses)));
        held.release();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return std::holds_alternative<AllCoursesLoaded>(bloc->state()); }, kLoaded));
    }
    const auto& loaded = std::get<AllCoursesLoaded>(bloc->state()).courses;
    ASSERT_EQ(loaded.size(), 1000u);
    EXPECT_EQ(AllCourseData::textOf(loaded[999].courseName), "Course 999");
    EXPECT_EQ(LocalRepo::getAllCourses(), loaded);

    showAnotherRequest();
    recorder = record(*bloc);
    {
        HeldWorkers held;
        bloc->add(LoadAllCoursesCache{});
        testing_support::spin(std::chrono::milliseconds(500));
        EXPECT_EQ(kinds(recorder->states), std::vector<std::string>{"AllCoursesLoading"});
        held.release();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return std::holds_alternative<AllCoursesLoaded>(bloc->state()); }, kLoaded));
    }
    EXPECT_EQ(std::get<AllCoursesLoaded>(bloc->state()).courses, LocalRepo::getAllCourses());
}

}  // namespace
}  // namespace course_list_test
