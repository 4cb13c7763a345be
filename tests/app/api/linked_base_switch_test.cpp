/*
 * Checks how LinkedBaseSwitch moves the app to a linked course's base URL and back. The switch
 * first asks the home API for the details of the new base, and then sets baseUrl,
 * currentLinkedCourseId and temporaryFirebaseUrl together in the shared FlavorConfig record. If
 * the base is refused or the API does not confirm it, the three values stay as they were.
 * Restoring copies baseUrlAlias back into baseUrl and clears the other two, and needs a non-empty
 * alias to do so.
 */
#include "app/api/linked_base_switch.h"

#include <gtest/gtest.h>

#include "tests/app/support/api_test_fixture.h"
#include "app/api/network_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/flavors/app_settings.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using testing_support::await;

// The flavor record (put back after each test by the test environment).
FlavorConfig& flavorRecord() { return FlavorConfig::instance(); }

class LinkedBaseSwitchTest : public ApiTest {
protected:
    // Copied while the fixture is constructed, before SetUp overwrites the record, so TearDown can
    // put back the values from before the test.
    FlavorConfig saved = flavorRecord();
    FlavorConfig* flavor = &flavorRecord();
    NetworkHelper helper{client};

    void TearDown() override {
        FlavorConfig::instance() = saved;
        ApiTest::TearDown();
    }
    void SetUp() override {
        ApiTest::SetUp();
        // These addresses are plain values in the record. The requests travel through the
        // fixture's client to the sandbox, so home.example is not contacted.
        flavor->baseUrl = flavor->baseUrlAlias = u"https://home.example/"_qs;
        flavor->temporaryFirebaseUrl.clear();
        flavor->currentLinkedCourseId.clear();
    }
    // Serves a complete set of details in which databaseURL is the one meaningful value: it is
    // what the switch has to copy into temporaryFirebaseUrl. The other keys are filled with "x"
    // just to be present.
    void vouch(const char* databaseUrl) {
        Json details = Json::object();
        for (const char* key : {"apiKey", "authDomain", "firebaseurl", "projectId", "storageBucket",
                                "messagingSenderId", "appId", "measurementId", "topicurl", "key"})
            details[key] = "x";
        details["databaseURL"] = databaseUrl;
        server.addRoute(
            "GET", "get/get_client_firebase_details",
            SandboxResponse::json({{"status", 200}, {"msg", ""}, {"message", "ok"}, {"data", details}}));
    }
};

TEST_F(LinkedBaseSwitchTest, SwitchesAllThreeValuesOnceTheHomeApiVouchesForTheBase) {
    vouch("https://linked-db.example/");
    // The base comes in without a final "/" and is stored with one, as paths such as get/x are
    // appended to it directly.
    await(LinkedBaseSwitch::setNewBaseUrlForLinkedCourses(helper, u"https://linked.example/api"_qs, u"77"_qs,
                                                          false));
    EXPECT_EQ(flavor->baseUrl, u"https://linked.example/api/"_qs);
    EXPECT_EQ(flavor->currentLinkedCourseId, u"77"_qs);
    EXPECT_EQ(flavor->temporaryFirebaseUrl, u"https://linked-db.example/"_qs);
    const auto sent = lastRequest();
    EXPECT_EQ(sent.queryValue("client_api_url"), "linked.example");
    EXPECT_EQ(sent.queryValue("linked_course_id"), "77");

    // A base that already ends with "/" is kept as it is.
    await(LinkedBaseSwitch::setNewBaseUrlForLinkedCourses(helper, u"https://other.example/"_qs, u"78"_qs,
                                                          false));
    EXPECT_EQ(flavor->baseUrl, u"https://other.example/"_qs);

    // One restore leads home even after two switches in a row, because the home address lies in
    // baseUrlAlias, which switching leaves alone.
    LinkedBaseSwitch::restoreBaseUrl();
    EXPECT_EQ(flavor->baseUrl, u"https://home.example/"_qs);
    EXPECT_TRUE(flavor->currentLinkedCourseId.isEmpty());
    EXPECT_TRUE(flavor->temporaryFirebaseUrl.isEmpty());
}

TEST_F(LinkedBaseSwitchTest, AnInsecureOrUnvouchedBaseLeavesTheAppAtHome) {
    // Plain http to a remote host is refused before anything is sent, which is why the request log
    // must be empty.
    EXPECT_ANY_THROW(await(LinkedBaseSwitch::setNewBaseUrlForLinkedCourses(
        helper, u"http://linked.example/"_qs, u"77"_qs, false)));
    EXPECT_TRUE(server.requests().empty());

    // This time the base itself is acceptable, but the home API answers 404. The values are
    // written only after a good answer, so there is nothing to undo.
    server.addRoute("GET", "get/get_client_firebase_details",
                    SandboxResponse::envelope(404, "unknown", nullptr));
    EXPECT_ANY_THROW(await(LinkedBaseSwitch::setNewBaseUrlForLinkedCourses(
        helper, u"https://linked.example/"_qs, u"77"_qs, false)));
    EXPECT_EQ(flavor->baseUrl, u"https://home.example/"_qs);
    EXPECT_TRUE(flavor->currentLinkedCourseId.isEmpty());
    EXPECT_TRUE(flavor->temporaryFirebaseUrl.isEmpty());
}

TEST_F(LinkedBaseSwitchTest, RestoreWithoutAHomeBaseChangesNothing) {
    // An empty alias means there is no home address to return to. Copying it would leave the app
    // with an empty base, so the course id stays in place too.
    flavor->baseUrlAlias.clear();
    flavor->baseUrl = u"https://linked.example/"_qs;
    flavor->currentLinkedCourseId = u"77"_qs;
    LinkedBaseSwitch::restoreBaseUrl();
    EXPECT_EQ(flavor->baseUrl, u"https://linked.example/"_qs);
    EXPECT_EQ(flavor->currentLinkedCourseId, u"77"_qs);
}

// Needs no server or record, as the decision rests on the text of the address alone.
TEST(LinkedBaseTest, OnlySecureOrLoopbackBasesAreAccepted) {
    // Plain http passes for a loopback host, with or without a port; other hosts need https.
    for (const char* base : {"https://linked.example/", "http://127.0.0.1:8080/", "http://localhost/"})
        EXPECT_TRUE(LinkedBaseSwitch::isAcceptableBase(QString::fromUtf8(base))) << base;
    // Refused are http to a remote host, a scheme other than http and https, a user and password
    // in the address even over https, a missing scheme and an empty text.
    for (const char* base : {"http://linked.example/", "ftp://linked.example/",
                             "https://user:pw@linked.example/", "linked.example/", ""})
        EXPECT_FALSE(LinkedBaseSwitch::isAcceptableBase(QString::fromUtf8(base))) << base;
}

}  // namespace
}  // namespace app::api_test
