#pragma once

#include <vector>

#include <QString>

#include "app/models/tile_model.h"

namespace app {

struct SecondaryHomeConfig;

// The built-in tile set and the flavor's rules over it: which kinds show, the folder filters it
// adds, review mode's paid kinds and the flavor's tile order. A set holds each kind at most once,
// in insertion order.
class AppSettingsHelper {
public:
    AppSettingsHelper() = delete;

    // One tile for each of the set's kinds, titled by `config`, each with its screen.
    // `configName` names the record the test-series screen is given.
    static std::vector<TileModel> defaultHomeTiles(const SecondaryHomeConfig& config,
                                                   const QString& configName);
    // Drops the kinds whose switch is off and appends the folder filters whose switch is on.
    static void handleLocalTileConfiguration(const SecondaryHomeConfig& config,
                                             std::vector<TileModel>& tiles);
    // Drops the paid kinds in review mode and orders by the flavor's tile sequence: named kinds
    // first in its order, the rest by kind.
    static std::vector<TileModel> sortAndFilterTiles(std::vector<TileModel> tiles, bool inReviewMode);
    // The set's tiles in order; this build adds none.
    static std::vector<TileModel> prepareAdditionalTiles(std::vector<TileModel> tiles);
};

}  // namespace app
