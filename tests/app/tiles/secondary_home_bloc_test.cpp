/*
 * Checks which tiles the home screen ends up with and in what order, from the stored settings
 * document, the server configuration, the flavor and the pass subscription. The load tests set
 * these inputs first, then run one load and compare the emitted tile kinds, the stored pass record
 * and the number of subscription requests. The last two tests call the sorting and built-in-set
 * helpers directly, without a load. Stored values outlive a load, so a test that loads repeatedly
 * has to replace or remove them between runs.
 */
#include <gtest/gtest.h>

#include "app/blocs/tiles/app_settings_helper.h"
#include "app/flavors/secondary_home_config.h"
#include "app/models/test_pass_data.h"
#include "tests/app/tiles/tiles_fixture.h"

namespace app::tiles_test {
namespace {

// The order is kept, so one comparison of the result checks both which tiles are there and how
// they are sequenced.
std::vector<TileType> typesOf(const std::vector<TileModel>& tiles) {
    std::vector<TileType> types;
    for (const TileModel& tile : tiles) types.push_back(tile.type);
    return types;
}

// An empty afterPurchase and a missing one are separate inputs; the subscription cases below
// expect both to leave the choice to the flavor.
ConfigurationModel testPassConfiguration(const char* enabled, std::optional<std::string> afterPurchase) {
    ConfigurationModel configuration;
    configuration.testPass.TEST_PASS_ENABLED = enabled;
    configuration.testPass.TEST_PASS_TILE_AFTER_PURCHASE = std::move(afterPurchase);
    return configuration;
}

using T = TileType;

// The offer is enabled and an active paid pass is served, so review mode is what accounts for the
// missing pass tile and the zero requests.
TEST_F(TilesTest, ReviewModeShowsTheNineBuiltInTilesInSequenceOrderWithoutAskingForAPass) {
    flavor->testMode = true;
    subscriptions(Json::array({{{"is_paid", "1"}, {"expiryDate", "2099-01-01T00:00:00"}}}));
    const auto states = load(testPassConfiguration("1", "0"));

    // The machine starts in SecondaryHomeInitial, so the first load emits only the tiles.
    ASSERT_EQ(states.size(), 1u);
    const auto& tiles = std::get<DashboardTilesLoaded>(states.back()).tiles;
    // folderFilter8 stands between 5 and 6: the order comes from the sequence, not from the
    // numbers in the names.
    EXPECT_EQ(typesOf(tiles), (std::vector<TileType>{T::folderFilter1, T::folderFilter2, T::folderFilter3,
                                                     T::folderFilter4, T::folderFilter5, T::folderFilter8,
                                                     T::folderFilter6, T::folderFilter7, T::liveTest}));
    EXPECT_EQ(subscriptionRequests(), 0u);
    EXPECT_EQ(LocalRepo::getCanPurchaseTestpass(), false);
    // Stops the test here on a wrong count, since the lines below index up to tiles[8].
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_EQ(tiles[5].title, "CA/CMA FOUNDATION");
    EXPECT_EQ(tiles[5].screen->name, u"FilterFolderCoursesScreen"_qs);
    EXPECT_EQ(tiles[5].screen->args.value(u"examId"_qs), u"24"_qs);
    // The whole target is compared, so an extra argument would fail as well as a wrong title.
    EXPECT_EQ(*tiles[8].screen, (ScreenTarget{u"LiveTestSeries"_qs, {{u"title"_qs, u"Live Test"_qs}}}));
    EXPECT_FALSE(tiles[8].remote);
}

TEST_F(TilesTest, TheDocumentsTilesKeepTheirOrder) {
    LocalRepo::setAppSettingsJsonData(sandboxTileDocument());
    // The this-> is needed: inside its own initializer the plain name would already mean the local
    // variable.
    const auto tiles = this->tiles(testPassConfiguration("0", std::nullopt));
    // The test-pass tile goes: the offer is switched off. The rest stand as the document has them.
    EXPECT_EQ(typesOf(tiles), (std::vector<TileType>{T::folderFilter1, T::folderFilter2, T::liveTest,
                                                     T::notes, T::webview, T::myZone}));
    EXPECT_EQ(subscriptionRequests(), 0u);
    for (const TileModel& tile : tiles) EXPECT_EQ(tile.remote, true);

    // One bad item empties the list; a later load shows its progress state again first.
    LocalRepo::setAppSettingsJsonData(R"({"tiles":[{"type":"NOTES"},{"type":"BLOG","font_size":"big"}]})");
    // The second item has text where font_size needs a number, and the valid NOTES item is lost
    // along with it.
    const auto states = load(testPassConfiguration("0", std::nullopt));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<SecondaryHomeInitial>(states.front()));
    EXPECT_TRUE(std::get<DashboardTilesLoaded>(states.back()).tiles.empty());
}

// Each row serves one subscription reply and checks three results that vary separately: whether
// the tile stays, whether a pass may be bought, and whether a record is stored.
TEST_F(TilesTest, TheTestPassTileFollowsTheSubscriptionAndTheConfiguration) {
    // The expiry years lie far from the present, so the real clock does not change the outcome of
    // a row.
    const Json active = {{"id", "1"}, {"is_paid", "1"}, {"expiryDate", "2099-12-31T00:00:00"}};
    const Json expired = {{"id", "2"}, {"is_paid", "1"}, {"expiryDate", "2001-01-01T00:00:00"}};
    const Json unpaid = {{"id", "3"}, {"is_paid", "0"}, {"expiryDate", "2099-12-31T00:00:00"}};
    const struct {
        const char* name;
        Json list;
        int status;
        // "0" keeps the tile for users without a pass and "1" hides it from them; empty or absent
        // leaves it to the flavor, which hides it here.
        std::optional<std::string> afterPurchase;
        bool tileStays;
        bool canPurchase;
        // Expired and unpaid passes are stored too; an empty list or a failed request leaves no
        // record.
        bool recordStored;
    } cases[] = {
        {"active pass", Json::array({active}), 200, "1", true, false, true},
        {"expired pass", Json::array({expired}), 200, std::nullopt, false, true, true},
        {"not bought, shown before purchase", Json::array({unpaid}), 200, "0", true, true, true},
        {"not bought, shown after purchase only", Json::array({unpaid}), 200, "1", false, true, true},
        {"not bought, the flavor decides", Json::array({unpaid}), 200, "", false, true, true},
        {"never bought", Json::array(), 200, "0", true, true, false},
        {"never bought, the flavor decides", Json::array(), 200, std::nullopt, false, true, false},
        {"failed request", Json::array({active}), 500, "0", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys persist between rows. Without the removal, the record of an earlier row would
        // still be found in the "never bought" rows.
        LocalRepo::remove("TESTPASS");
        LocalRepo::remove("TESTPASS_PURCHASE_STATUS");
        LocalRepo::setAppSettingsJsonData(sandboxTileDocument());
        subscriptions(c.list, c.status);
        // Resets the request log, so the count at the end belongs to this row alone.
        server.clearRequests();
        const auto tiles = this->tiles(testPassConfiguration("1", c.afterPurchase));
        const auto types = typesOf(tiles);
        EXPECT_EQ(std::count(types.begin(), types.end(), T::testPass), c.tileStays ? 1 : 0);
        // The sandbox document has six other tiles, so the total is 7 with the pass tile and 6
        // without; a lost neighbour shows up here too.
        EXPECT_EQ(types.size(), c.tileStays ? 7u : 6u);
        EXPECT_EQ(LocalRepo::getCanPurchaseTestpass(), c.canPurchase);
        EXPECT_EQ(LocalRepo::getTestpassData().has_value(), c.recordStored);
        // One request for the failing row as well: a 500 reply is not retried.
        EXPECT_EQ(subscriptionRequests(), 1u);
    }
}

// The pass the sandbox's test-pass server sells, as the home's check reads it: held, so the tile
// stays and nothing is offered for sale; the stored record reads back whole, with its dates.
TEST_F(TilesTest, TheSandboxPassServersSubscriptionIsAHeldPass) {
    server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/test_pass_root");
    LocalRepo::setAppSettingsJsonData(sandboxTileDocument());
    const auto types = typesOf(tiles(testPassConfiguration("1", "1")));
    EXPECT_EQ(std::count(types.begin(), types.end(), T::testPass), 1);
    EXPECT_EQ(LocalRepo::getCanPurchaseTestpass(), false);
    const std::optional<Json> stored = LocalRepo::getTestpassData();
    ASSERT_TRUE(stored.has_value());
    const TestPassData pass = TestPassData::fromJson(*stored);
    ASSERT_TRUE(pass.expiryDate.has_value());
    // Compared with the real clock, so the served expiry date has to lie in the future whenever
    // the test runs.
    EXPECT_GT(*pass.expiryDate, QDateTime::currentDateTime());
    EXPECT_NO_THROW((void)pass.toJson()) << "the writer needs all three dates";
}

// The input is deliberately out of order, so neither the named kinds nor the rest can come out
// right by chance.
TEST_F(TilesTest, TheFlavorSequenceOrdersNamedKindsFirstAndTheRestByKind) {
    flavor->customTileSequence = {u"liveTest"_qs, u"folderFilter2"_qs};
    std::vector<TileModel> tiles;
    for (TileType type :
         {T::savedQuestions, T::testPass, T::folderFilter2, T::feeds, T::liveTest, T::store}) {
        TileModel tile;
        tile.type = type;
        tiles.push_back(tile);
    }
    EXPECT_EQ(typesOf(AppSettingsHelper::sortAndFilterTiles(tiles, false)),
              (std::vector<TileType>{T::liveTest, T::folderFilter2, T::store, T::feeds, T::testPass,
                                     T::savedQuestions}));
    // Review mode drops the paid kinds (the store and the feeds here).
    EXPECT_EQ(typesOf(AppSettingsHelper::sortAndFilterTiles(tiles, true)),
              (std::vector<TileType>{T::liveTest, T::folderFilter2, T::testPass, T::savedQuestions}));
    // With an empty sequence the input order is kept; there is no fallback to sorting by kind.
    flavor->customTileSequence.clear();
    EXPECT_EQ(typesOf(AppSettingsHelper::sortAndFilterTiles(tiles, false)), typesOf(tiles));
}

TEST_F(TilesTest, TheBuiltInSetTitlesEachTileAndGivesItItsScreen) {
    SecondaryHomeConfig config = SecondaryHomeConfig::velmoraDefault();
    const auto all = AppSettingsHelper::defaultHomeTiles(config, u"secondaryHomeConfig"_qs);
    ASSERT_EQ(all.size(), 45u);
    // Returns a copy, and does not check for a missing kind: ask only for kinds that the set
    // contains.
    const auto find = [&all](TileType type) {
        return *std::find_if(all.begin(), all.end(), [type](const TileModel& t) { return t.type == type; });
    };
    EXPECT_EQ(find(T::instantDoubts).screen->args.value(u"title"_qs), u"Quick Solutions"_qs);
    EXPECT_FALSE(find(T::downloads).screen->args.contains(u"title"_qs));
    EXPECT_EQ(find(T::downloads).title, "Downloads");
    // The argument repeats the config name passed to defaultHomeTiles above.
    EXPECT_EQ(find(T::tests).screen->args.value(u"homeConfig"_qs), u"secondaryHomeConfig"_qs);
    // The space at the end is part of the title, and the comparison is exact.
    EXPECT_EQ(find(T::myCourses).title, "My Courses ");

    // Switched-on kinds stay in set order; the folder filters join at the end.
    config.tiles[T::notes].show = true;
    config.tiles[T::folderFilter3].show = false;
    // The handler edits the list in place, so it gets a copy and the full set stays as it was.
    auto tiles = all;
    AppSettingsHelper::handleLocalTileConfiguration(config, tiles);
    // The filters run 1 to 8 without the switched-off 3. Here 8 comes last, unlike in the
    // review-mode list, because no flavor sequence is applied at this step.
    EXPECT_EQ(typesOf(tiles), (std::vector<TileType>{T::testPass, T::notes, T::liveTest, T::folderFilter1,
                                                     T::folderFilter2, T::folderFilter4, T::folderFilter5,
                                                     T::folderFilter6, T::folderFilter7, T::folderFilter8}));
}

}  // namespace
}  // namespace app::tiles_test
