/*
 * Runs the folder content state machines against a scripted server and compares the states they
 * emit, in order, with what was served. A test passes an event to `run`, which listens, adds the
 * event and turns the event loop until the expected states are in. The machine asks through
 * `helper`, and the route handler answers from `folderSize` and `failing`, so a test steers the
 * server by changing those two between runs. The requests the server recorded then show what was
 * asked for and what was left out. The last fixture replaces the scripted routes with the
 * sandbox's data files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/course/content_folder_bloc.h"
#include "app/models/content_parent_data.h"
#include "app/storage/local_repo.h"
#include "tests/app/support/api_test_fixture.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;

// A course "7" whose root folder "500" holds `folderSize` items "c0".."c<n-1>", served 20 a page
// as the server does ("start" "-1" is every match at once); item c3 counts as watched.
class ContentFolderBlocTest : public ApiTest {
protected:
    // The content handler captures `this` and reads `folderSize` and `failing` when a request
    // comes in, so a test may change them after SetUp and the next answer follows.
    void SetUp() override {
        ApiTest::SetUp();
        server.addRoute("GET", "get/folder_contentsv3", [this](const sandbox::RecordedRequest& r) {
            Json data = Json::array();
            // The root lookup is told by its parent id alone and is tested first, so it gets the
            // single item "500" whatever its offset says. An empty course answers it with an empty
            // list.
            if (r.param("parent_id") == "-1") {
                if (folderSize > 0) data.push_back(item("500", "root"));
            } else if (r.param("start") == "-1") {
                // A search is a plain substring match on the title, so "Item 1" finds item 1 and
                // items 10 to 19, eleven in all. Without a search text the empty string is found
                // in every title and the whole folder comes back.
                for (int i = 0; i < folderSize; ++i)
                    if (("Item " + std::to_string(i)).find(r.param("search").value_or("")) !=
                        std::string::npos)
                        data.push_back(item("c" + std::to_string(i), "Item " + std::to_string(i)));
            } else {
                // atoi turns "abc" into 0 and "2x" into 2 instead of failing. An offset of 40 in a
                // folder of 40 gives min(40, 60) = 40, the loop does not run and the page is
                // empty.
                const int start = std::atoi(r.param("start").value_or("0").c_str());
                for (int i = start; i < std::min(folderSize, start + 20); ++i)
                    data.push_back(item("c" + std::to_string(i), "Item " + std::to_string(i)));
            }
            // The failure is both the HTTP status and the body's status, and it hits the root
            // lookup as well as the pages.
            if (failing) return sandbox::SandboxResponse::json({{"status", 500}, {"message", "down"}}, 500);
            return sandbox::SandboxResponse::json(
                {{"status", 200}, {"data", data}, {"message", "ok"}, {"total", folderSize}});
        });
        // c3 carries the number 1 and c4 the text "1". The tests expect c3 alone among the
        // completed ids, so this pair also pins that the text form does not count.
        server.addRoute(
            "GET", "get/getVideoCompletion",
            sandbox::SandboxResponse::json({{"status", 200}, {"data", {{"c3", 1}, {"c4", "1"}}}}));
    }

    static Json item(const std::string& id, const std::string& title) {
        // The course id arrives as a number: the marks follow the query's course id.
        return Json{{"id", id},
                    {"Title", title},
                    {"course_id", 7},
                    {"material_type", "VIDEO"},
                    {"low_latency_enabled", false},
                    {"livestream_links", Json::array()},
                    {"links", Json::array()}};
    }

    // A null `start` leaves the key out of the query, which is a different case from sending "0".
    static Json query(const char* start) {
        Json q{{"course_id", "7"}, {"parent_id", "-1"}};
        if (start) q["start"] = start;
        return q;
    }

    // The states the machine emits for `event`, waiting until `count` arrived (or a moment for none).
    template <typename Bloc>
    std::vector<typename Bloc::StateType> run(Bloc& bloc, typename Bloc::EventType event, std::size_t count) {
        // The listener is in place before the event is added, so the loading state cannot be
        // missed, and it ends with this call. A timeout is a non-fatal failure and returns fewer
        // states, which is why callers assert the size before they index.
        std::vector<typename Bloc::StateType> states;
        auto subscription = bloc.listen([&](const auto& state) { states.push_back(state); });
        bloc.add(std::move(event));
        // Nothing can be waited for when no state is expected, so a fixed time has to pass
        // instead.
        if (count == 0)
            testing_support::spin(std::chrono::milliseconds(150));
        else
            EXPECT_TRUE(testing_support::waitUntil([&] { return states.size() >= count; }));
        // The extra turn lets surplus states arrive, so a machine that emits one too many fails
        // the caller's size check.
        testing_support::spin(std::chrono::milliseconds(20));
        return states;
    }

    // Counts root lookups and pages together, since they share one path; requests for the marks
    // are left out.
    std::size_t contentRequests() const {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            if (r.path == "/get/folder_contentsv3") ++n;
        return n;
    }

    int folderSize = 40;
    bool failing = false;
    // `client` comes from the base fixture, which is constructed before this member.
    NetworkHelper helper{client};
};

// On a mismatch the test is marked failed and gets an empty static value, so it runs on instead of
// throwing from std::get. Otherwise the reference points into `state`; callers copy the result
// when they reassign their vector of states afterwards.
template <typename Loaded, typename State>
const Loaded& loadedState(const State& state) {
    EXPECT_TRUE(std::holds_alternative<Loaded>(state));
    static const Loaded none{};
    return std::holds_alternative<Loaded>(state) ? std::get<Loaded>(state) : none;
}

// Dereferences the id without a check, so it is for listings whose items all have one.
std::vector<std::string> contentIdsOf(const ContentPages& pages) {
    std::vector<std::string> ids;
    for (const auto& item : pages.items()) ids.push_back(json::textForm(*item.id));
    return ids;
}

// Pages "0", "20", "40" of a 40-item folder: the root is resolved once per page, every page adds
// its own items, and the empty last page is delivered with `hasMore` cleared.
TEST_F(ContentFolderBlocTest, FortyItemFolderPagesToItsEnd) {
    auto bloc = std::make_shared<SubFolderContentBloc>(helper);
    auto first = run(*bloc, LoadSubFolderContent{query("0")}, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SubFolderContentLoading>(first[0]));
    // A copy, because the items of this first state are looked at again after the second page has
    // been added.
    const auto page1 = loadedState<SubFolderContentLoaded>(first[1]);
    EXPECT_EQ(page1.count, 20u);
    EXPECT_TRUE(page1.hasMore);
    EXPECT_FALSE(page1.isSearchResult);
    EXPECT_EQ(page1.completedIds, std::vector<std::string>{"c3"});
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);  // root, page, marks
    // The id from the root's answer has become the parent of the page request; the query itself
    // still said "-1".
    EXPECT_EQ(requests[1].param("parent_id"), "500");
    EXPECT_EQ(requests[2].param("item_id"), "7");

    auto second = run(*bloc, LoadSubFolderContent{query("20")}, 1);
    ASSERT_EQ(second.size(), 1u);  // no loader for a further page
    const auto page2 = loadedState<SubFolderContentLoaded>(second[0]);
    EXPECT_EQ(page2.count, 40u);
    // The count has reached the served total of 40, yet more is expected: a full page of 20 keeps
    // `hasMore` set, and it takes the empty page at offset 40 to clear it.
    EXPECT_TRUE(page2.hasMore);
    EXPECT_EQ(contentIdsOf(page2.items)[39], "c39");
    EXPECT_EQ(page1.items.size(), 20u) << "an earlier state's items must not grow";

    auto third = run(*bloc, LoadSubFolderContent{query("40")}, 1);
    ASSERT_EQ(third.size(), 1u);
    const auto end = loadedState<SubFolderContentLoaded>(third[0]);
    EXPECT_EQ(end.count, 40u);
    EXPECT_FALSE(end.hasMore);

    server.clearRequests();
    // With `hasMore` cleared, an event for a further page gives neither a state nor a request. The
    // requests were cleared just before, so the count below covers this event alone.
    EXPECT_TRUE(run(*bloc, LoadSubFolderContent{query("60")}, 0).empty());
    EXPECT_EQ(contentRequests(), 0u);
}

// Whatever the offset says, only a readable offset other than 0 and -1 continues a listing.
TEST_F(ContentFolderBlocTest, OffsetsThatBeginANewListing) {
    // Five items are fewer than a page of 20, so the first answer already ends the listing.
    folderSize = 5;
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // let the compiler deduce it.
    for (const char* start : {static_cast<const char*>(nullptr), "0", "-1", "abc", "2x"}) {
        auto bloc = std::make_shared<FolderInitialContentBloc>(helper);
        const auto states = run(*bloc, LoadFolderInitialContent{query(start)}, 2);
        ASSERT_EQ(states.size(), 2u) << (start ? start : "absent");
        EXPECT_TRUE(std::holds_alternative<FolderInitialContentLoading>(states[0]));
        // The number of items depends on how the server reads the offset: "2x" becomes 2 and
        // leaves c2 to c4, three items, while the other offsets give five. The count is therefore
        // compared with the listing's own size.
        const auto listing = loadedState<FolderInitialContentLoaded>(states[1]);
        // The offset goes to the server as it stands; only the machine reads it as a new listing.
        EXPECT_EQ(listing.count, listing.items.size());
        EXPECT_FALSE(listing.hasMore) << "a short first page is the last";
        EXPECT_EQ(listing.completedIds, std::vector<std::string>{"c3"});
        server.clearRequests();
        // An offset of 20 would continue the listing, but that listing is already at its end.
        EXPECT_TRUE(run(*bloc, LoadFolderInitialContent{query("20")}, 0).empty());
        EXPECT_EQ(contentRequests(), 0u);
    }
}

// A course whose root lookup answers nothing has no content; nor does a folder without items.
TEST_F(ContentFolderBlocTest, EmptyCourseAndEmptyFolderHaveNoData) {
    // With no items the handler answers the root lookup with an empty list too, so there is no
    // folder id to go on with.
    folderSize = 0;
    auto bloc = std::make_shared<SubFolderContentBloc>(helper);
    auto states = run(*bloc, LoadSubFolderContent{query("0")}, 2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SubFolderContentNoData>(states[1]));
    EXPECT_EQ(contentRequests(), 1u) << "no second request without a root";

    // A named parent skips the root lookup. The handler does not check the id "900"; the folder is
    // empty because `folderSize` is still 0.
    Json folder{{"course_id", "7"}, {"parent_id", "900"}, {"start", "0"}};
    states = run(*bloc, LoadSubFolderContent{folder}, 2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SubFolderContentNoData>(states[1]));
}

// A search shows its results without touching the listing; leaving it shows every page again.
TEST_F(ContentFolderBlocTest, SearchLeavesTheListingForTheRefresh) {
    auto bloc = std::make_shared<SubFolderContentBloc>(helper);
    run(*bloc, LoadSubFolderContent{query("0")}, 2);
    // Two of the pages are loaded and the empty third is not asked for, so the listing stands at
    // 40 items with more expected. The refresh at the end must show just that.
    run(*bloc, LoadSubFolderContent{query("20")}, 1);

    // The search names the folder "500" itself, because the handler would answer a parent of "-1"
    // with the root item instead of matches.
    Json search{{"course_id", "7"}, {"parent_id", "500"}, {"start", "-1"}, {"search", "Item 1"}};
    auto states = run(*bloc, FolderContentSearch{search}, 2);
    ASSERT_EQ(states.size(), 2u);
    const auto results = loadedState<SubFolderContentLoaded>(states[1]);
    EXPECT_TRUE(results.isSearchResult);
    EXPECT_EQ(results.count, 11u);  // Item 1, 10..19
    EXPECT_EQ(results.completedIds, std::vector<std::string>{"c3"});

    // A search without matches ends in the no-data state, and the listing behind it must survive
    // that as well.
    search["search"] = "nothing";
    states = run(*bloc, FolderContentSearch{search}, 2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SubFolderContentNoData>(states[1]));

    // The event carries no query, so what it shows has to come from what the machine kept.
    states = run(*bloc, RefreshSubFolderContent{}, 2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SubFolderContentLoading>(states[0]));
    const auto listing = loadedState<SubFolderContentLoaded>(states[1]);
    EXPECT_FALSE(listing.isSearchResult);
    EXPECT_EQ(listing.count, 40u);
    EXPECT_TRUE(listing.hasMore);
}

// Refresh and reload of a machine with nothing listed; the reload's marks come from storage.
TEST_F(ContentFolderBlocTest, RefreshAndReloadOfMarks) {
    auto bloc = std::make_shared<SubFolderContentBloc>(helper);
    // Without a listing there are no marks to redraw, so the reload stays silent, whereas the
    // refresh below still emits a loader and then no data.
    EXPECT_TRUE(run(*bloc, ReloadCompletionStatus{}, 0).empty());
    auto states = run(*bloc, RefreshSubFolderContent{}, 2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SubFolderContentNoData>(states[1]));

    // The attempt is stored under the course id before the load, which has to join it with the
    // server's c3.
    LocalRepo::markSubjectiveTestAttempted("7", "t1");
    states = run(*bloc, LoadSubFolderContent{query("0")}, 2);
    EXPECT_EQ(loadedState<SubFolderContentLoaded>(states[1]).completedIds,
              (std::vector<std::string>{"t1", "c3"}));

    // Back from a viewer that marked c5 watched: the marks change with no loader and no request.
    LocalRepo::toggleVideoCompletion("7", {"c3", "c5"});
    server.clearRequests();
    states = run(*bloc, ReloadCompletionStatus{}, 1);
    ASSERT_EQ(states.size(), 1u);
    const auto marks = loadedState<SubFolderContentLoaded>(states[0]);
    // The order is part of the check and differs from the load: the reload puts the stored videos
    // c3 and c5 before the test t1, while the load gave t1 first.
    EXPECT_EQ(marks.completedIds, (std::vector<std::string>{"c3", "c5", "t1"}));
    EXPECT_EQ(marks.count, 20u);
    EXPECT_TRUE(server.requests().empty());

    states = run(*bloc, OnBackButtonContentFolderEvent{}, 2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SubFolderContentError>(states[1]));
}

// A failed first page is an error; a failed later page keeps the pages before it.
TEST_F(ContentFolderBlocTest, FailuresKeepEarlierPages) {
    auto bloc = std::make_shared<FolderInitialContentBloc>(helper);
    failing = true;
    auto states = run(*bloc, LoadFolderInitialContent{query("0")}, 2);
    ASSERT_EQ(states.size(), 2u);
    // Fatal, because std::get on the next line would throw for another state.
    ASSERT_TRUE(std::holds_alternative<FolderInitialContentError>(states[1]));
    EXPECT_FALSE(std::get<FolderInitialContentError>(states[1]).message.empty());

    failing = false;
    run(*bloc, LoadFolderInitialContent{query("0")}, 2);
    failing = true;
    // A later page has no loader, so the error is the single state to wait for.
    states = run(*bloc, LoadFolderInitialContent{query("20")}, 1);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<FolderInitialContentError>(states[0]));
    failing = false;
    // The failed page has not ended the listing: the refresh shows the first 20 items with more
    // still expected, so that page can be asked for again.
    states = run(*bloc, RefreshFolderInitialContent{}, 2);
    ASSERT_EQ(states.size(), 2u);
    const auto listing = loadedState<FolderInitialContentLoaded>(states[1]);
    EXPECT_EQ(listing.count, 20u);
    EXPECT_TRUE(listing.hasMore);
}

// The sandbox's course content: course 31 holds a folder, a video, a PDF and a test at its first
// level; course 32 has none.
class SandboxContentTest : public ContentFolderBlocTest {
protected:
    // Calls the base fixture's SetUp directly and skips that of ContentFolderBlocTest, so its
    // scripted routes are not added and `folderSize` and `failing` have no effect here.
    void SetUp() override {
        ApiTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
    }
};

TEST_F(SandboxContentTest, CourseContentTreeWalksDownAndUp) {
    auto first = std::make_shared<FolderInitialContentBloc>(helper);
    Json root{{"start", "0"}, {"course_id", "31"}, {"parent_id", "-1"}};
    auto states = run(*first, LoadFolderInitialContent{root}, 2);
    ASSERT_EQ(states.size(), 2u);
    const auto level = loadedState<FolderInitialContentLoaded>(states[1]);
    // The expected order is not numeric, 705 comes before 703, so the listing must keep the order
    // it was served in.
    EXPECT_EQ(contentIdsOf(level.items), (std::vector<std::string>{"701", "702", "705", "703", "704"}));
    EXPECT_EQ(level.completedIds, std::vector<std::string>{"702"});
    EXPECT_FALSE(level.hasMore);

    auto sub = std::make_shared<SubFolderContentBloc>(helper);
    Json folder{{"start", "0"}, {"course_id", "31"}, {"parent_id", "701"}};
    const auto subStates = run(*sub, LoadSubFolderContent{folder}, 2);
    ASSERT_EQ(subStates.size(), 2u);
    EXPECT_EQ(loadedState<SubFolderContentLoaded>(subStates[1]).count, 2u);

    // The outer optional tells whether the coroutine has finished, the inner one whether it
    // brought a list. One optional could not tell a lookup still running from one that returned
    // nothing.
    std::optional<std::optional<std::vector<ContentParentData>>> parents;
    Json up{{"start", "-1"}, {"course_id", "31"}, {"current_folder_id", "701"}};
    // The lambda captures nothing and takes what it needs as parameters, which are kept in the
    // coroutine's frame, while captures would live in the lambda object. `network` and `out` are
    // references and must outlive the task.
    auto task = [](NetworkHelper& network, Json q,
                   std::optional<std::optional<std::vector<ContentParentData>>>& out) -> QCoro::Task<> {
        out = co_await network.getContentFolderParent(std::move(q));
    };
    auto running = task(helper, up, parents);
    ASSERT_TRUE(testing_support::waitUntil([&] { return parents.has_value(); }));
    ASSERT_TRUE(parents->has_value() && (*parents)->size() == 1u);
    EXPECT_EQ((**parents)[0].id, "700");

    // The machine that listed course 31 is used again; offset "0" starts a new listing, so none of
    // the earlier items may remain.
    Json empty{{"start", "0"}, {"course_id", "32"}, {"parent_id", "-1"}};
    states = run(*first, LoadFolderInitialContent{empty}, 2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<FolderInitialContentNoData>(states[1]));
}

}  // namespace
}  // namespace app::api_test
