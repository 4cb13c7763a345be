/*
 * Checks the session, profile and completed-video accessors of LocalRepo over a real store file
 * and the sandbox server. The session tests compare the stored text with the record's own JSON.
 * The profile and video tests count the requests, to tell an answer from the store from one that
 * was fetched, and they check that a failed fetch leaves the stored data alone. Profile updates
 * run detached, so those tests wait for their effect or for the tasks to end.
 */
#include <gtest/gtest.h>

#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/app_test_environment.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/storage/local_repo_keys.h"
#include "app/models/sign_in_data.h"
#include "app/models/user_profile.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/prefs/preferences_store.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;
using Keys = LocalRepoKeys;
using sandbox::SandboxResponse;
using testing_support::await;

// The JSON type keeps members in the order written, and a test compares the stored text with this
// record's dump. The order here must therefore match the one in which a profile is written.
const Json kProfile = Json::parse(R"({"id":"5","name":"Asha","email":"a@b.c","phone":"9","password":"secret",
    "username":"asha","photo":"","state":null,"district":"d","info_1":"","info_2":"","info_3":"","info_4":"",
    "info_5":"","refer_credits":"0","datetime":"2026-01-01 10:00:00","aadhar_image":null,"aadhar_status":"0",
    "is_blank":false,"refer_code":"X1"})");

// The typed session, profile and completed-video accessors over a real store and the sandbox.
class LocalRepoRecordsTest : public ApiTest {
protected:
    // A detached profile update goes on using this helper, so a test must not end while one is
    // still running.
    NetworkHelper helper{client};

    // Opens the same file again, so that the reads after it show what was really stored.
    void reopen() { LocalRepo::openStore(testing_support::AppTestEnvironment::storePath()); }
    static std::string storedText(const char* key) {
        return LocalRepo::sharedPreferences()
            .getString(QString::fromUtf8(key))
            .value_or(u"(none)"_qs)
            .toStdString();
    }
    void answerProfile(const Json& profile) {
        server.addRoute("GET", "get/get_user_dt",
                        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", {profile}}}));
    }
    std::size_t requestsTo(const std::string& path) {
        std::size_t count = 0;
        for (const auto& r : server.requests()) count += r.routePath() == path;
        return count;
    }
};

TEST_F(LocalRepoRecordsTest, SessionRecordsRoundTripInTheirStoredForm) {
    const SignInData session =
        SignInData::fromJson(Json::parse(R"({"userid":"501","token":"tok","email":"a@b.c",
        "phone":"98765","photo":null,"name":"Asha","username":"asha","state":"KA","app_category":"2",
        "is_tester":false,"report_url":"https://r.example","info_1":"x","cd":"Q2lwaGVy:SVY="})"));
    LocalRepo::setUserData(session);
    reopen();
    EXPECT_EQ(LocalRepo::getUserData(), session);
    EXPECT_EQ(storedText(Keys::userData), session.toJson().dump());
    // The token, the user id and the code have getters of their own, which setUserData() must
    // serve along with the record.
    EXPECT_EQ(LocalRepo::getAuth(), "tok");
    EXPECT_EQ(LocalRepo::getUserId(), "501");
    EXPECT_EQ(LocalRepo::getStoredCD(), "Q2lwaGVy:SVY=");

    // A stored record of the wrong shape fails the read; it is not taken for no session.
    LocalRepo::sharedPreferences().setString(QString::fromUtf8(Keys::userData), u"{\"userid\":5}"_qs);
    EXPECT_THROW(LocalRepo::getUserData(), JsonReadError);

    // An unfinished registration keeps the answer's user and reads back as a session record.
    const auto answer = OtpSignInUserModel::fromJson(Json::parse(R"({"userid":"78","token":"t3","email":"e",
        "phone":"9","name":"N","username":"u","is_blank":"1","state":null,"app_category":"1","is_tester":false})"));
    LocalRepo::setUserIdForIncompleteUser(answer);
    EXPECT_EQ(storedText(Keys::incompleteUserData), answer.toJson().dump());
    const auto incomplete = LocalRepo::getIncompleteUserData();
    ASSERT_TRUE(incomplete);
    EXPECT_EQ(incomplete->userid, "78");
    // The answer had no photo member; read as a session record, it gives an empty text.
    EXPECT_EQ(incomplete->photo, "");
    // The unfinished registration replaces the token of the earlier session.
    EXPECT_EQ(LocalRepo::getAuth(), "t3");
}

TEST_F(LocalRepoRecordsTest, TheProfileIsFetchedOnceAndStoredWithoutItsPassword) {
    LocalRepo::setUserData(SignInData::fromJson(Json::parse(R"({"userid":"5","token":"t","email":"a@b.c",
        "phone":"9","name":"Asha","username":"asha","app_category":"1","is_tester":false})")));
    answerProfile(kProfile);

    // Nothing is stored yet, so this call fetches. The caller gets the password from the answer,
    // while the stored copy goes without it.
    const UserProfile fetched = await(LocalRepo::getUserProfileData(helper));
    EXPECT_EQ(fetched.password, "secret");
    EXPECT_EQ(requestsTo("get/get_user_dt"), 1u);
    EXPECT_EQ(server.requests().back().query,
              (std::vector<std::pair<std::string, std::string>>{{"userid", "5"}}));
    Json stored = kProfile;
    stored.erase("password");
    EXPECT_EQ(storedText(Keys::userProfileData), stored.dump());

    reopen();
    UserProfile expected = fetched;
    // The second read comes from the store, where the password is missing and reads as empty.
    expected.password.clear();
    EXPECT_EQ(await(LocalRepo::getUserProfileData(helper)), expected);
    // Still one request: the reopened store answered.
    EXPECT_EQ(requestsTo("get/get_user_dt"), 1u);

    Json renamed = kProfile;
    renamed["name"] = "Asha Rao";
    answerProfile(renamed);
    // The second argument asks for a fetch although a stored profile exists, and the new answer
    // replaces that one.
    EXPECT_EQ(await(LocalRepo::getUserProfileData(helper, true)).name, "Asha Rao");
    EXPECT_EQ(requestsTo("get/get_user_dt"), 2u);
    EXPECT_EQ(LocalRepo::getStoredUserProfileData()->name, "Asha Rao");
}

TEST_F(LocalRepoRecordsTest, AFailedProfileFetchFailsAndStoresNothing) {
    server.addRoute("GET", "get/get_user_dt", SandboxResponse::envelope(500, "down", nullptr));
    EXPECT_THROW(await(LocalRepo::getUserProfileData(helper)), FetchDataException);
    EXPECT_FALSE(LocalRepo::getStoredUserProfileData());

    // The identity-document update needs a profile: without one nothing is written.
    LocalRepo::updateUserProfileData(helper, "https://files.example/id.png");
    // Two requests in all: the fetch that failed above and the one the update makes because no
    // profile is stored.
    ASSERT_TRUE(server.waitForRequests(2, std::chrono::seconds(5)));
    // The update ends with the answer; a fixed wait can end first on a busy machine, and the
    // helper would then go with the update still waiting on it.
    ASSERT_TRUE(testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }));
    EXPECT_FALSE(LocalRepo::getStoredUserProfileData());
}

TEST_F(LocalRepoRecordsTest, TheIdentityDocumentImageGoesIntoTheStoredProfile) {
    LocalRepo::setUserProfileData(UserProfile::fromJson(kProfile));
    LocalRepo::updateUserProfileData(helper, "https://files.example/id.png");
    // The update returns before its write is done, so the stored profile is polled until the image
    // shows up.
    ASSERT_TRUE(testing_support::waitUntil([] {
        const auto profile = LocalRepo::getStoredUserProfileData();
        return profile && profile->aadharImage == std::optional<std::string>("https://files.example/id.png");
    }));
    // A stored profile is enough for the update; it asks the server for nothing.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(LocalRepo::getStoredUserProfileData()->name, "Asha");
}

TEST_F(LocalRepoRecordsTest, CompletedVideosReplaceTheCourseListOnlyWhenFetched) {
    // The reply maps video ids to flags. Only those with 1 count as completed, so 102 is left out.
    server.addRoute("GET", "get/getVideoCompletion",
                    SandboxResponse::envelope(200, "ok", Json::parse(R"({"101":1,"102":0,"103":1})")));
    EXPECT_EQ(await(LocalRepo::getPlayedVideos(helper, "3")), (std::vector<std::string>{"101", "103"}));
    EXPECT_EQ(server.requests().back().query,
              (std::vector<std::pair<std::string, std::string>>{{"item_id", "3"}, {"item_type", "10"}}));
    EXPECT_EQ(LocalRepo::getLocalVideoHistory("3"), (std::vector<std::string>{"101", "103"}));
    EXPECT_TRUE(LocalRepo::getVideoWatchHistoryById("3", "103"));

    // Offline: an empty answer, and the stored list stays.
    env->base = u"http://127.0.0.1:1/"_qs;
    // An empty list here means that the fetch failed, not that the course has no completed videos,
    // so the stored list must not follow it.
    EXPECT_TRUE(await(LocalRepo::getPlayedVideos(helper, "3")).empty());
    EXPECT_EQ(LocalRepo::getLocalVideoHistory("3"), (std::vector<std::string>{"101", "103"}));
}

}  // namespace
}  // namespace app::api_test
