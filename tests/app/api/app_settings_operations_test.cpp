/*
 * Runs the app settings and social links reads of NetworkHelper against a local sandbox server and
 * checks the result and what is left in LocalRepo. A settings read first asks get/appsettingsurlv2
 * for the document's address, then fetches the document, unless that address is the stored one and
 * tiles are cached. A document that fails can be replaced by config/mobile-app-config, and failing
 * that the cached tiles decide between true and false. Stored data and routes carry over from one
 * step of a test to the next, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "tests/app/support/api_test_fixture.h"
#include "app/api/network_helper.h"
#include "app/models/json_read_error.h"
#include "app/models/remote_firebase_data.h"
#include "app/models/social_link_model.h"
#include "tests/app/support/flavor_scope.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using testing_support::await;

// The helper works through the fixture's client, so its requests arrive at the fixture's server
// and can be read back there.
class AppSettingsOperationsTest : public ApiTest {
protected:
    // The social links are also the flavor's setting.
    testing_support::FlavorScope flavor;
    NetworkHelper helper{client};

    // The document's address goes out as "data". Passing nullopt for the links leaves the field
    // out of the answer, which is not the same as sending an empty one. Calling this again
    // replaces the earlier answer, as the last route added for a path wins.
    void answerAddresses(const std::string& document,
                         std::optional<std::string> socialLinks = "files/links.json") {
        Json body = {{"status", 200}, {"message", "App settings"}, {"data", document}};
        if (socialLinks) body["social_links_url"] = *socialLinks;
        server.addRoute("GET", "get/appsettingsurlv2", SandboxResponse::json(body));
    }
    std::string at(const char* path) const { return server.baseUrl() + path; }
    // Stores a document and its address as a pair, the way a successful read leaves them. Tests
    // pass an address that differs from the one being served when the read has to go out and
    // fetch.
    static void cacheTiles(int count, const std::string& address) {
        Json document = {{"tiles", Json::array()}};
        for (int i = 0; i < count; ++i) document["tiles"].push_back({{"title", "tile " + std::to_string(i)}});
        LocalRepo::setAppSettingsJsonData(document.dump());
        LocalRepo::setAppSettingsJsonUrl(address);
    }
    // Reading the log also empties it, so each check covers just the requests made since the
    // previous call.
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.emplace_back(r.routePath());
        server.clearRequests();
        return out;
    }
};

TEST_F(AppSettingsOperationsTest, FetchesAndStoresTheDocumentThenKeepsItWhileItsAddressStays) {
    answerAddresses(at("docs/settings.json"), at("docs/links.json"));
    server.addRoute("GET", "docs/settings.json",
                    SandboxResponse::json({{"tiles", {{{"title", "Courses"}}}}}));

    EXPECT_TRUE(await(helper.getAppSettings()));
    EXPECT_EQ(paths(), (std::vector<std::string>{"get/appsettingsurlv2", "docs/settings.json"}));
    EXPECT_EQ(LocalRepo::getAppSettingsData().size(), 1u);
    EXPECT_EQ(LocalRepo::getAppSettingsJsonUrl(), at("docs/settings.json"));
    EXPECT_EQ(LocalRepo::getSocialNetworksJsonUrl(), at("docs/links.json"));

    // The second answer gives the address already stored, and a tile is cached, so the address
    // request is the only one sent.
    EXPECT_TRUE(await(helper.getAppSettings()));
    EXPECT_EQ(paths(), (std::vector<std::string>{"get/appsettingsurlv2"}));

    // The same address with nothing cached is fetched again.
    LocalRepo::setAppSettingsJsonData("{}");
    EXPECT_TRUE(await(helper.getAppSettings()));
    EXPECT_EQ(paths(), (std::vector<std::string>{"get/appsettingsurlv2", "docs/settings.json"}));
}

TEST_F(AppSettingsOperationsTest, ReviewModeAndDisabledSettingsNeverTouchTheDocument) {
    answerAddresses(at("docs/settings.json"));
    env->reviewMode = true;
    // The read counts as a success without a document: docs/settings.json has no route here, and
    // the log shows that it was not asked for.
    EXPECT_TRUE(await(helper.getAppSettings()));
    EXPECT_EQ(paths(), (std::vector<std::string>{"get/appsettingsurlv2"}));

    env->reviewMode = false;
    env->appSettings = false;
    // The address route now answers 500, so the true below cannot depend on a good answer: with
    // the settings switched off, a failing server does not fail the read.
    server.addRoute("GET", "get/appsettingsurlv2", SandboxResponse::envelope(500, "down", nullptr));
    EXPECT_TRUE(await(helper.getAppSettings()));
}

TEST_F(AppSettingsOperationsTest, AnEmptyDocumentAddressIsNoSettingsButTheLinksAddressIsKept) {
    answerAddresses("", std::nullopt);
    LocalRepo::setSocialNetworksJsonUrl("https://old.example/links.json");
    EXPECT_FALSE(await(helper.getAppSettings()));
    // The missing links field is stored as an empty address over the old one, although the read as
    // a whole failed. The "?" tells a stored empty text from no stored value at all.
    EXPECT_EQ(LocalRepo::getSocialNetworksJsonUrl().value_or("?"), "");
    // No links address: no list and no request.
    server.clearRequests();
    EXPECT_TRUE(await(helper.getSocialLinkJson()).empty());
    EXPECT_TRUE(server.requests().empty());
}

// One way for the document to fail, together with what is cached at that moment. The result is
// what getAppSettings must then return.
struct FailureCase {
    const char* name;
    // Zero leaves the cache at "{}", an object without tiles.
    int cachedTiles;
    bool unreachable;  // the document's host does not answer at all
    // Runs after the common routes are set, so a case can put its own fallback answer in place of
    // the 404.
    std::function<void(sandbox::SandboxServer&)> serve;
    bool result;
};

TEST_F(AppSettingsOperationsTest, AFailingDocumentFallsBackToTheCachedTiles) {
    const std::vector<FailureCase> cases{
        {"204 with 12 tiles", 12, false,
         [](auto& s) { s.addRoute("GET", "docs/new.json", SandboxResponse::text("", "text/plain", 204)); },
         true},
        {"204 with nothing cached", 0, false,
         [](auto& s) { s.addRoute("GET", "docs/new.json", SandboxResponse::text("", "text/plain", 204)); },
         false},
        // The document and the fallback are both missing: the cached tiles still let the app go on.
        {"unreachable with 12 tiles", 12, true, [](auto&) {}, true},
        {"unreachable with nothing cached", 0, true, [](auto&) {}, false},
        {"fallback answers", 0, false,
         [](auto& s) {
             // The document is gone and nothing is cached, so the true expected here can come from
             // the fallback's single tile alone.
             s.addRoute("GET", "docs/new.json", SandboxResponse::envelope(404, "gone", nullptr));
             s.addRoute("GET", "config/mobile-app-config",
                        SandboxResponse::json({{"tiles", {{{"title", "F"}}}}}));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing listens on port 1.
        const std::string address = c.unreachable ? "http://127.0.0.1:1/docs/new.json" : at("docs/new.json");
        answerAddresses(address);
        // Set again for each case and before serve: it removes a fallback left by an earlier case,
        // and a route that serve adds afterwards takes its place.
        server.addRoute("GET", "config/mobile-app-config", SandboxResponse::envelope(404, "none", nullptr));
        c.serve(server);
        // Drops the tiles of the case before. Without this, "204 with nothing cached" would still
        // find the 12 tiles of the first case and return true.
        LocalRepo::setAppSettingsJsonData("{}");
        if (c.cachedTiles) cacheTiles(c.cachedTiles, at("docs/old.json"));
        EXPECT_EQ(await(helper.getAppSettings()), c.result);
        server.clearRequests();
    }
}

// Answers with status 200 that are not app settings: each is a failure, and the copy cached
// before it stays, with its address, for the next start.
TEST_F(AppSettingsOperationsTest, ABadDocumentNeverReplacesTheCachedOne) {
    // This title alone is 8192 bytes, twice the 4096 byte limit set below, while the other answers
    // stay far under it. The last case is well-formed settings and fails by its size alone.
    const std::string bigTitle(8 * 1024, 't');
    const std::vector<std::pair<const char*, SandboxResponse>> answers{
        {"a captive portal's page",
         SandboxResponse::text("<html><body>Sign in to the Wi-Fi</body></html>", "text/html")},
        {"JSON cut short", SandboxResponse::text(R"({"tiles":[{"title":"Cour)", "application/json")},
        {"an object without tiles", SandboxResponse::json({{"nav_drawer", Json::array()}})},
        {"tiles that are not a list", SandboxResponse::json({{"tiles", "none"}})},
        {"a tile that is not an object",
         SandboxResponse::json(Json::parse(R"({"tiles":[{"title":"A"},"B"]})"))},
        {"a list, not an object", SandboxResponse::json(Json::parse(R"([{"tiles":[]}])"))},
        {"larger than the answer limit",
         SandboxResponse::json({{"tiles", Json::array({Json{{"title", bigTitle}}})}})},
    };
    env->maxBytes = 4 * 1024;
    // Each answer is read twice: with 12 tiles cached the read succeeds on the cache, and with
    // nothing cached the same answer makes it fail.
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        // The address differs from the cached docs/old.json. With the same address the fetch would
        // be skipped and the bad answer would not be read at all.
        answerAddresses(at("docs/new.json"));
        server.addRoute("GET", "docs/new.json", answer);
        server.addRoute("GET", "config/mobile-app-config", SandboxResponse::envelope(404, "none", nullptr));
        cacheTiles(12, at("docs/old.json"));
        // The true comes from the cached copy. Twelve tiles and the old address must both remain:
        // storing the new address beside the old tiles would make the next read skip the fetch.
        EXPECT_TRUE(await(helper.getAppSettings()));
        EXPECT_EQ(LocalRepo::getAppSettingsData().size(), 12u);
        EXPECT_EQ(LocalRepo::getAppSettingsJsonUrl(), at("docs/old.json"));

        // Nothing cached: no settings, and nothing stored either.
        LocalRepo::setAppSettingsJsonData("");
        LocalRepo::setAppSettingsJsonUrl("");
        EXPECT_FALSE(await(helper.getAppSettings()));
        EXPECT_FALSE(LocalRepo::hasAppSettingsData());
        server.clearRequests();
    }
}

// No document address ("data" empty, null or missing) is a failure like the others.
TEST_F(AppSettingsOperationsTest, NoDocumentAddressFallsBackToTheCachedTiles) {
    for (const Json& data : {Json(""), Json(nullptr)}) {
        SCOPED_TRACE(data.dump());
        // The body is built here because answerAddresses takes a string and could not send null as
        // "data".
        server.addRoute("GET", "get/appsettingsurlv2",
                        SandboxResponse::json({{"status", 200}, {"data", data}, {"social_links_url", ""}}));
        cacheTiles(3, at("docs/old.json"));
        EXPECT_TRUE(await(helper.getAppSettings()));
        EXPECT_EQ(LocalRepo::getAppSettingsData().size(), 3u);
        LocalRepo::setAppSettingsJsonData("");
        EXPECT_FALSE(await(helper.getAppSettings()));
    }
}

TEST_F(AppSettingsOperationsTest, SocialLinksComeSortedByPositionAndEveryEntryNeedsOne) {
    LocalRepo::setSocialNetworksJsonUrl(at("docs/links.json"));
    // The positions arrive as 3, 1, 2, so the expected order p, x, w is neither the arrival order
    // nor its reverse.
    server.addRoute("GET", "docs/links.json",
                    SandboxResponse::json(Json::parse(R"([{"type":"WHATSAPP","url":"w","position":3},
                        {"type":"PHONE","url":"p","position":1},{"type":"WEB","url":"x","position":2}])")));
    const auto links = await(helper.getSocialLinkJson());
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].url, "p");
    EXPECT_EQ(links[1].url, "x");
    EXPECT_EQ(links[2].url, "w");
    // Kept in the store (and so in the flavor's links) in the sorted order.
    const auto kept = LocalRepo::getSocialMediaLinks();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].url, "p");
    EXPECT_EQ(kept[2].url, "w");
    EXPECT_EQ(flavor->socialLinks, kept);

    // One entry without a position fails the whole list; the valid first entry is not kept on its
    // own.
    server.addRoute(
        "GET", "docs/links.json",
        SandboxResponse::json(Json::parse(R"([{"type":"PHONE","url":"p","position":1},{"type":"WEB"}])")));
    EXPECT_THROW(await(helper.getSocialLinkJson()), JsonReadError);
    // A single link object is refused too: the document has to be a list, even for one link.
    server.addRoute("GET", "docs/links.json", SandboxResponse::json({{"type", "WEB"}}));
    EXPECT_THROW(await(helper.getSocialLinkJson()), JsonReadError);
    // A failed read keeps the earlier list.
    EXPECT_EQ(LocalRepo::getSocialMediaLinks().size(), 3u);
}

}  // namespace
}  // namespace app::api_test
