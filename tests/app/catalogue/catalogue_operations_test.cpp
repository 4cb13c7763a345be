/*
 * Checks the catalogue's API operations and state machines against a sandbox server, with no
 * screens involved. A test registers canned GET answers, then either awaits a `NetworkHelper` call
 * or adds an event to a bloc, and compares the parsed records, the emitted states and the query
 * fields that were sent. The same helper serves both ways, so a reply that fails to read appears
 * as an exception in one and as an error state in the other.
 */
#include <gtest/gtest.h>

#include "app/api/decipher_error.h"
#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/blocs/catalogue/folder_level_courses_bloc.h"
#include "app/blocs/catalogue/free_paid_course_bloc.h"
#include "app/blocs/catalogue/sub_folder_courses_bloc.h"
#include "app/models/all_course_response.h"
#include "app/models/json_read_error.h"
#include "tests/app/support/api_test_fixture.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;

// Wraps a list in the envelope of a successful reply. The key is "message"; a reply with "msg" in
// its place is used further down to provoke an error.
Json courses(Json data) { return Json{{"message", ""}, {"status", 200}, {"data", std::move(data)}}; }

// Shares one helper between direct calls and blocs. The base class is built first, so its server
// and client are ready when `helper` is made.
class CatalogueOperationsTest : public ApiTest {
protected:
    // Calling this again for the same path makes the newer answer count, which the tests rely on
    // when they change a reply halfway.
    void answer(const std::string& path, Json body, sandbox::Fields match = {}) {
        sandbox::Route route;
        route.method = "GET";
        route.path = path;
        route.match = std::move(match);
        route.response = sandbox::SandboxResponse::json(body);
        server.addRoute(route);
    }

    // Every state the machine emits, from now on.
    template <typename Bloc>
    std::vector<typename Bloc::StateType> statesOf(Bloc& bloc, typename Bloc::EventType event,
                                                   std::size_t count) {
        std::vector<typename Bloc::StateType> states;
        // Listening starts before the event is added, so the loading state cannot be missed. The
        // subscription ends when this method returns.
        auto subscription = bloc.listen([&](const auto& state) { states.push_back(state); });
        bloc.add(std::move(event));
        // `count` is a minimum and the wait has a time limit. The callers pass 2, for the loading
        // state and the result after it.
        EXPECT_TRUE(testing_support::waitUntil([&] { return states.size() >= count; }));
        return states;
    }

    NetworkHelper helper{client};
};

// The folder above a folder: the top, the reply's folder, or only its parent id when the
// folder does not read.
TEST_F(CatalogueOperationsTest, CurrentFolderParentFallsBackToTheParentId) {
    struct Case {
        const char* name;
        Json reply;
        const char* parentId;
        const char* courseName;
    };
    // A parent id of -1 means the top and wins over the data, so the row with "9" and "x" is
    // ignored. Otherwise the first data row is the parent if it reads, and failing that a bare
    // record is made from the parent id.
    const Case cases[] = {
        {"top as a number",
         {{"parent_id", -1}, {"data", {{{"parent_id", "9"}, {"course_name", "x"}}}}},
         "-1",
         ""},
        {"top as text", {{"parent_id", "-1"}}, "-1", ""},
        {"the reply's folder",
         {{"parent_id", "10"}, {"data", {{{"parent_id", "-1"}, {"course_name", "Bank"}}}}},
         "-1",
         "Bank"},
        {"no data", {{"parent_id", "12"}}, "12", ""},
        {"empty data", {{"parent_id", 12}, {"data", Json::array()}}, "12", ""},
        {"a folder that does not read", {{"parent_id", "12"}, {"data", {{{"book", 5}}}}}, "12", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        answer("get/parent_folder_courses", c.reply);
        const AllCourseData parent = testing_support::await(helper.getCurrentFolderParentId(u"20"_qs));
        // The comparison is between JSON values, so the type counts: a reply of 12 as a number has
        // to come back as the text "12".
        EXPECT_EQ(parent.parentId, Json(c.parentId));
        EXPECT_EQ(parent.courseName, Json(c.courseName));
        EXPECT_EQ(lastRequest().param("current_folder_id"), "20");
    }
    // A failed request is thrown on to the caller. The fallback is only for replies that arrived,
    // so an outage is not mistaken for the top level.
    server.addRoute("GET", "get/parent_folder_courses",
                    sandbox::SandboxResponse::envelope(500, "down", nullptr));
    EXPECT_ANY_THROW(testing_support::await(helper.getCurrentFolderParentId(u"20"_qs)));
}

// The level above, in two requests: a number sent back as the parent goes on as its text.
TEST_F(CatalogueOperationsTest, ParentLevelAsksForTheParentsChildren) {
    answer("get/parent_folder_courses", {{"parent_id", 10}});
    // The route asks for the text "10" while the first reply gives the number 10, so the list is
    // found only if the id was turned into text without quotes or decimals.
    answer("get/folder_courses", courses({{{"id", "33"}, {"type", "COURSE"}}}), {{"parent_id", "10"}});
    const auto level =
        testing_support::await(helper.getFolderLevelCoursesParent({{"current_folder_id", "20"}}));
    ASSERT_EQ(level.size(), 1u);
    const auto sent = server.requests();
    // Exactly two requests, in this order: the second needs the id that the first one returned.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].param("current_folder_id"), "20");
    EXPECT_EQ(sent[1].param("parent_id"), "10");
}

// A linked institute's base is deciphered once read; one that does not decipher fails the list,
// and a null or empty one is no base at all.
TEST_F(CatalogueOperationsTest, LinkedBasesAreDecipheredOrFailTheList) {
    const auto& keys = Security::settingsKeys();
    // The enciphered form is the cipher text, a colon, and the initialisation vector in Base64,
    // all under the settings keys.
    const std::string enciphered = (Security::encrypt(u"https://north.example/api"_qs, keys) + u':' +
                                    QString::fromLatin1(keys.signingIv.toBase64()))
                                       .toStdString();
    answer("get/folder_courses", courses({{{"id", "1"}, {"api_url", enciphered}},
                                          {{"id", "2"}, {"api_url", nullptr}},
                                          {{"id", "3"}, {"api_url", ""}}}));
    const auto level = testing_support::await(helper.getFolderLevelCourses({{"parent_id", "-1"}}));
    ASSERT_EQ(level.size(), 3u);
    // Reading also adds a closing slash, so ".../api" becomes ".../api/". The text as received is
    // kept beside it in `encipheredApiUrl`.
    EXPECT_EQ(level[0].apiUrl, "https://north.example/api/");
    EXPECT_EQ(level[0].encipheredApiUrl, enciphered);
    EXPECT_FALSE(level[1].apiUrl);
    EXPECT_FALSE(level[2].apiUrl);

    answer("get/folder_courses", courses({{{"id", "1"}, {"api_url", "not enciphered"}}}));
    // One row is enough to fail the call: the caller gets an exception and not a list with that
    // row left out.
    EXPECT_THROW(testing_support::await(helper.getFolderLevelCourses({{"parent_id", "-1"}})), DecipherError);
}

TEST_F(CatalogueOperationsTest, FolderMachineTellsEmptyLevelsApartAndTagsItsRequests) {
    answer("get/folder_courses", courses(Json::array()));
    answer("get/parent_folder_courses", {{"parent_id", "-1"}});
    answer("get/coursenew_by_idv2", courses(Json::array()));
    FolderLevelCoursesBloc bloc(helper);
    // The event's fields give its request key, and each state compared below carries that key, so
    // a listener can match a state to the request that caused it.
    const LoadFolderCourses level{{{"parent_id", "5"}, {"exam_id", ""}}};
    auto states = statesOf(bloc, level, 2);
    EXPECT_EQ(states.back(), FolderLevelCoursesState(FolderLevelCoursesNoData{requestKey(level)}));

    const LoadFolderCoursesParent parent{{{"current_folder_id", "5"}}};
    states = statesOf(bloc, parent, 2);
    // An empty parent level has a state type of its own, so it is not confused with an empty
    // folder although both lists are empty.
    EXPECT_EQ(states.back(), FolderLevelCoursesState(ParentFolderLevelCoursesNoData{requestKey(parent)}));

    // No course for the id: the empty view, not an error.
    const LoadFolderCourseById byId{"404"};
    states = statesOf(bloc, byId, 2);
    EXPECT_EQ(states.front(), FolderLevelCoursesState(FolderLevelCoursesLoading{requestKey(byId)}));
    EXPECT_EQ(states.back(), FolderLevelCoursesState(FolderLevelCoursesNoData{requestKey(byId)}));

    // This envelope has "msg" where "message" is needed. Its list is empty too, yet the outcome
    // must be the error state: a reply that does not read is not an empty level.
    answer("get/courselistnewv2", Json{{"msg", ""}, {"status", 200}, {"data", Json::array()}});
    const LoadFilterFolderCourses filter{{{"start", "-1"}, {"exam_id", "2"}}};
    states = statesOf(bloc, filter, 2);
    ASSERT_TRUE(std::holds_alternative<FolderLevelCoursesError>(states.back()));
    EXPECT_EQ(requestOf(states.back()), requestKey(filter));
    // The state carries the plain sentence, never the server's text.
    EXPECT_EQ(std::get<FolderLevelCoursesError>(states.back()).message,
              u"Something went wrong on our side"_qs);
}

TEST_F(CatalogueOperationsTest, SubCoursesAndFreeCoursesSendOnlyTheirOwnFields) {
    answer("get/get_sub_folder_courses", courses({{{"id", "33"}}}));
    SubFolderCoursesBloc sub(helper);
    auto states = statesOf(sub, LoadSubFolderCoursesEvent{"10", "31"}, 2);
    ASSERT_TRUE(std::holds_alternative<SubFolderCoursesLoadedState>(states.back()));
    // The loaded state names the course it belongs to, taken from the event and not from the
    // reply.
    EXPECT_EQ(std::get<SubFolderCoursesLoadedState>(states.back()).courseId, "31");
    // Signed out: the user id is the empty text, and the fields go in this order.
    auto request = lastRequest();
    // The size is asserted before the fields are read by position, and it also shows that no extra
    // field was sent.
    ASSERT_EQ(request.query.size(), 3u);
    EXPECT_EQ(request.query[0], (std::pair<std::string, std::string>{"item_type", "10"}));
    EXPECT_EQ(request.query[1], (std::pair<std::string, std::string>{"userid", ""}));
    EXPECT_EQ(request.query[2], (std::pair<std::string, std::string>{"course_id", "31"}));

    answer("get/freecourselist", courses(Json::array()));
    FreePaidCourseBloc free(helper);
    const auto freeStates = statesOf(free, LoadFreePaidCourse{}, 2);
    EXPECT_EQ(freeStates.back(), FreePaidCourseState(FreePaidCourseNoData{}));
    // The free list takes no parameters at all, not even the empty user id sent above.
    EXPECT_TRUE(lastRequest().query.empty());
}

}  // namespace
}  // namespace app::api_test
