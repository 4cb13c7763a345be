/*
 * Builds the list of home tiles for each LoadDashBoardTiles event and emits it as one
 * DashboardTilesLoaded state. The list comes from the flavor's built-in set or from the stored
 * app-settings tiles, and on both paths testPassRule decides whether the test-pass tile stays.
 * That rule also writes the purchase switch and the subscription record to LocalRepo, so a load
 * has effects beyond the emitted state.
 */
#include "app/blocs/tiles/secondary_home_bloc.h"

#include "app/api/network_helper.h"
#include "app/base/logging_helper.h"
#include "app/blocs/tiles/app_settings_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_date_time.h"
#include "app/storage/default_config.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

void removeTestPass(std::vector<TileModel>& tiles) {
    std::erase_if(tiles, [](const TileModel& tile) { return tile.type == TileType::testPass; });
}

// A pass counts while it is paid for and its expiry date lies ahead.
bool isActivePass(const json::Json& pass) {
    // The date is read only for a paid record. An expiry equal to the current moment still counts,
    // since only an earlier one fails.
    const json::Json* paid = json::member(pass, "is_paid");
    if (!paid || json::textForm(*paid) != "1") return false;
    return !(json::requireDateTime(pass, "expiryDate") < QDateTime::currentDateTime());
}

}  // namespace

SecondaryHomeBloc::SecondaryHomeBloc(NetworkHelper& network)
    : Bloc(SecondaryHomeInitial{}), m_network(network) {
    on<LoadDashBoardTiles>(
        [this](const LoadDashBoardTiles& event, Emit emit) { return onLoad(event, emit); });
}

QCoro::Task<bool> SecondaryHomeBloc::testPassRule(TestPassRemoteConfig block, bool inReviewMode) {
    if (!json::isOn(block.TEST_PASS_ENABLED) || inReviewMode) {
        LocalRepo::setCanPurchaseTestpass(false);
        co_return false;
    }
    // A failed request or an unreadable record ends in the catch, which switches purchase off and
    // drops the tile.
    try {
        const std::optional<json::Json> pass = co_await m_network.loadTestPass();
        // No subscription record: the student never bought one, and may.
        const bool active = pass && isActivePass(*pass);
        LocalRepo::setCanPurchaseTestpass(!active);
        if (pass) LocalRepo::setTestpassData(*pass);
        if (active) co_return true;
        const ConfigText& afterPurchase = block.TEST_PASS_TILE_AFTER_PURCHASE;
        // Without an active pass the setting decides: "0" keeps the tile, other text drops it, and
        // absent or empty text falls back to the flavor's flag, negated.
        if (!afterPurchase || afterPurchase->empty())
            co_return !FlavorConfig::instance().testPassTileAfterPurchase;
        co_return *afterPurchase == "0";
    } catch (const std::exception& error) {
        LocalRepo::setCanPurchaseTestpass(false);
        dLog(QStringLiteral("Test pass check failed: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}

// The event is taken by value because the coroutine still needs it after it suspends.
QCoro::Task<> SecondaryHomeBloc::onLoad(LoadDashBoardTiles event, Emit emit) {
    emit(SecondaryHomeInitial{});
    const bool review = DefaultConfig::inReviewMode();
    const FlavorConfig& flavor = FlavorConfig::instance();
    const bool reviewRecord = review && flavor.testSecondaryHomeConfig.has_value();
    const SecondaryHomeConfig& config =
        reviewRecord ? *flavor.testSecondaryHomeConfig : flavor.secondaryHomeConfig;
    const QString configName =
        reviewRecord ? QStringLiteral("testSecondaryHomeConfig") : QStringLiteral("secondaryHomeConfig");
    std::vector<TileModel> tiles;
    if (!flavor.enableAppSettings || review) {
        tiles = AppSettingsHelper::defaultHomeTiles(config, configName);
        AppSettingsHelper::handleLocalTileConfiguration(config, tiles);
        // In review mode this answers false without a request, so the built-in set loses its
        // test-pass tile.
        const bool keepTestPass = co_await testPassRule(event.configuration.testPass, review);
        if (!keepTestPass) removeTestPass(tiles);
        tiles = AppSettingsHelper::prepareAdditionalTiles(
            AppSettingsHelper::sortAndFilterTiles(std::move(tiles), review));
    } else {
        tiles = LocalRepo::getAppSettingsData();
        // This branch is reached only outside review mode, hence the fixed false.
        const bool keepTestPass = co_await testPassRule(event.configuration.testPass, false);
        if (!keepTestPass) removeTestPass(tiles);
    }
    // No per-kind visibility rules are set in this build: the list stands as it is.
    DashboardTilesLoaded loaded{std::move(tiles)};
    emit(std::move(loaded));
}

}  // namespace app
