/*
 * Checks what a load of the bonus episodes emits and stores for its three sources: built-in
 * episodes for one tester's phone, the copy kept in LocalRepo, and the server's course list
 * followed by the folder contents. Each test prepares the store and the sandbox, calls load(),
 * then compares the recorded states in order and, where it matters, the stored copy and the
 * requests sent. The recorded states outlive a single load, so the table-driven tests clear them
 * before every case.
 */
#include <set>

#include "app/base/logging_helper.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/bonus_episodes/bonus_episodes_fixture.h"
#include "tests/app/support/cloud_test_backend.h"

namespace bonus_test {
namespace {

using app::BonusEpisodesError;
using app::BonusEpisodesLoaded;
using app::BonusEpisodesState;
using app::LoadingBonusEpisodes;

BonusEpisodesState loaded(const app::BonusEpisodesData& data) { return BonusEpisodesLoaded{data}; }

void signInWithPhone(const std::string& phone) {
    // Starts from the ready-made session and changes only the phone, the field the tester setting
    // is matched against.
    app::SignInData user = cloud_test::CloudTestBackend::session();
    user.phone = phone;
    app::LocalRepo::setUserData(user);
}

TEST_F(BonusEpisodesTest, TheTesterGetsTheBuiltInEpisodesWithoutTheStoreOrTheServer) {
    app::FlavorConfig::instance().bonusEpisodesTesterPhone = u"9000000077"_qs;
    signInWithPhone("9000000077");
    // A stored copy (course 5) and a server answer (course 6) both stand ready, so neither could
    // pass for the built-in course 1542 expected below.
    const Json copy = episodes(course("5", "Stored"), Json::array({episode("51", "Kept")})).toJson();
    ASSERT_TRUE(app::LocalRepo::setBonusEpisodes(copy));
    serve(Json::array({course("6", "Server")}), Json::array());
    load();

    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0], BonusEpisodesState(LoadingBonusEpisodes{}));
    const auto* shown = std::get_if<BonusEpisodesLoaded>(&states[1]);
    ASSERT_TRUE(shown);
    const app::AllCourseData& bonus = shown->episodes.allCourses;
    EXPECT_EQ(bonus.id, Json("1542"));
    EXPECT_TRUE(bonus.isCourse());
    EXPECT_EQ(bonus.courseSlug, Json("plimsworth"));
    EXPECT_EQ(bonus.isPaid, Json(1));
    EXPECT_EQ(bonus.currency, std::optional<std::string>("INR"));
    // Nine episodes in array order, whatever the reply's "total" says.
    ASSERT_EQ(shown->episodes.courseRecords.size(), 9u);
    std::set<std::string> ids;
    // The ids run from 100069014 to 100069022, so the loop fixes the order as well as the content.
    // They are compared as JSON text: a numeric id would not be equal.
    for (std::size_t i = 0; i < 9; ++i) {
        const app::CourseRecordData& item = shown->episodes.courseRecords[i];
        EXPECT_EQ(item.id, Json(std::to_string(100069014 + i)));
        EXPECT_EQ(item.courseId, Json("1542"));
        EXPECT_EQ(item.parentId, Json("100068880"));
        EXPECT_EQ(item.downloadLinks.size(), 5u);
        EXPECT_EQ(item.encryptedLinks.size(), 2u);
        ids.insert(item.id->get<std::string>());
    }
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_TRUE(server.requests().empty());
    // The built-in episodes are shown without being written over the stored copy.
    EXPECT_EQ(app::LocalRepo::getBonusEpisodes(), std::optional<Json>(copy));
}

TEST_F(BonusEpisodesTest, TheStoredCopyShowsFirstAndTheServersAnswerReplacesIt) {
    const app::BonusEpisodesData stored =
        episodes(course("5", "Stored"), Json::array({episode("51", "Kept")}));
    ASSERT_TRUE(app::LocalRepo::setBonusEpisodes(stored.toJson()));
    const Json items = Json::array({episode("61", "One"), episode("62", "Two")});
    serve(Json::array({course("6", "Bonus"), course("7", "Other")}), items);
    load();

    const app::BonusEpisodesData answer = episodes(course("6", "Bonus"), items);
    // Comparing the whole vector also catches a repeated, extra or swapped state, not just a wrong
    // last one. Of the two courses served, the first one is the one shown.
    EXPECT_EQ(states,
              (std::vector<BonusEpisodesState>{LoadingBonusEpisodes{}, loaded(stored), loaded(answer)}));
    EXPECT_EQ(app::LocalRepo::getBonusEpisodes(), std::optional<Json>(answer.toJson()));
    // The fixed queries: the whole course list, then the bonus folder of the settings.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/get/courselistnewv2");
    EXPECT_EQ(requests[0].param("start"), "-1");
    // The comparison with an optional tells a parameter sent empty from one that was not sent.
    EXPECT_EQ(requests[0].queryValue("exam_id"), std::optional<std::string>(""));
    EXPECT_EQ(requests[1].path, "/get/folder_contentsv3");
    EXPECT_EQ(requests[1].param("parent_id"), "2");
    EXPECT_EQ(requests[1].param("course_id"), "2");
    EXPECT_EQ(requests[1].param("start"), "-1");
}

TEST_F(BonusEpisodesTest, AServerFailureKeepsTheStoredCopyOnViewAndInTheStore) {
    const app::BonusEpisodesData stored =
        episodes(course("5", "Stored"), Json::array({episode("51", "Kept")}));
    ASSERT_TRUE(app::LocalRepo::setBonusEpisodes(stored.toJson()));
    server.addRoute("GET", "get/courselistnewv2", sandbox::SandboxResponse::envelope(500, "down", nullptr));
    load();

    // With a copy on view the failure adds no state: no error follows the stored episodes.
    EXPECT_EQ(states, (std::vector<BonusEpisodesState>{LoadingBonusEpisodes{}, loaded(stored)}));
    EXPECT_EQ(app::LocalRepo::getBonusEpisodes(), std::optional<Json>(stored.toJson()));
    // The folder is asked for only after a usable course list, so the 500 leaves it unrequested.
    EXPECT_EQ(sent("get/folder_contentsv3"), 0u);
}

// Nothing worth showing was stored and the server gave nothing usable: an error, and the store
// is left as it was.
TEST_F(BonusEpisodesTest, WithNothingShownAFailedLoadEndsInTheError) {
    struct Case {
        const char* name;
        const char* stored;  // the stored text, or none
        bool emptyCourseList;
    };
    const Case cases[] = {
        {"no copy, an empty course list", nullptr, true},
        {"an empty object counts as no copy", "{}", true},
        {"an unreadable copy is skipped", "[1,2]", false},
        {"a copy of the wrong shape is skipped", R"({"allCourses":[]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sent() counts everything the server has recorded, so the requests of the case before
        // must go as well as its states.
        server.clearRequests();
        states.clear();
        // Every case starts without the key; a null `stored` then leaves it absent, whatever an
        // earlier case wrote.
        app::LocalRepo::sharedPreferences().remove(QString::fromLatin1(app::LocalRepoKeys::bonusEpisodes));
        if (c.stored) {
            // Written as raw text under the key, so the load meets exactly these characters and
            // the last check can compare them unchanged.
            ASSERT_TRUE(app::LocalRepo::sharedPreferences().setString(
                QString::fromLatin1(app::LocalRepoKeys::bonusEpisodes), QString::fromLatin1(c.stored)));
        }
        QStringList logged;
        // The hook holds `logged` by reference, so it is emptied straight after the load, before
        // the list goes out of scope at the end of the case.
        app::dLogHook() = [&logged](const QString& line) {
            if (line.startsWith(u"Error loading cached data: "_qs)) logged << line;
        };
        if (c.emptyCourseList) {
            // The content would have items: the empty course list alone fails the load.
            serve(Json::array(), Json::array({episode("61", "One")}));
        } else {
            server.addRoute("GET", "get/courselistnewv2",
                            sandbox::SandboxResponse::envelope(500, "down", nullptr));
        }
        load();
        app::dLogHook() = {};

        EXPECT_EQ(states, (std::vector<BonusEpisodesState>{LoadingBonusEpisodes{}, BonusEpisodesError{}}));
        EXPECT_EQ(sent("get/folder_contentsv3"), 0u);
        // The "{}" copy is readable but empty and logs nothing, while "[1,2]" and the wrong shape
        // log one line each.
        const bool unreadable = c.stored && std::string(c.stored) != "{}";
        EXPECT_EQ(logged.size(), unreadable ? 1 : 0);
        // Skipped, never removed.
        EXPECT_EQ(app::LocalRepo::sharedPreferences().getString(
                      QString::fromLatin1(app::LocalRepoKeys::bonusEpisodes)),
                  c.stored ? std::optional<QString>(QString::fromLatin1(c.stored)) : std::nullopt);
    }
}

// The tester setting names one phone: another user, no user, or an empty setting all take the
// store and the server.
TEST_F(BonusEpisodesTest, OnlyTheTestersPhoneGetsTheBuiltInData) {
    struct Case {
        const char* name;
        const char* tester;
        const char* phone;  // the signed-in user's, or none
    };
    // In the last case the setting and the phone are both empty and so equal; a bare comparison
    // would take that user for the tester.
    const Case cases[] = {
        {"another phone", "9000000077", "9000000078"},
        {"nobody signed in", "9000000077", nullptr},
        {"an empty setting matches no one", "", ""},
    };
    const Json items = Json::array({episode("61", "One")});
    serve(Json::array({course("6", "Bonus")}), items);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        states.clear();
        app::FlavorConfig::instance().bonusEpisodesTesterPhone = QString::fromLatin1(c.tester);
        if (c.phone)
            signInWithPhone(c.phone);
        else
            app::LocalRepo::sharedPreferences().remove(QString::fromLatin1(app::LocalRepoKeys::userData));
        load();
        ASSERT_FALSE(states.empty());
        // The first case leaves the server's answer in the store, so the later ones start with a
        // copy and may pass through other states. Only the final state is the same for all of
        // them.
        EXPECT_EQ(states.back(), loaded(episodes(course("6", "Bonus"), items)));
    }
}

}  // namespace
}  // namespace bonus_test
