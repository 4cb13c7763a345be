#pragma once

#include <map>
#include <optional>

#include <QString>

#include "app/models/tile_type.h"

namespace app {

// One built-in home tile's settings: its title and its switch; a folder filter also names the
// exam it filters by (the title is then the exam's name).
struct HomeTileSetting {
    QString title;
    bool show = false;
    QString examId;
    bool operator==(const HomeTileSetting&) const = default;
};

// The flavor's settings of the built-in tile set. A kind it does not list counts as off.
struct SecondaryHomeConfig {
    std::map<TileType, HomeTileSetting> tiles;

    const HomeTileSetting* find(TileType type) const;
    QString title(TileType type) const;
    bool shows(TileType type) const;

    // This build's values.
    static SecondaryHomeConfig velmoraDefault();
    bool operator==(const SecondaryHomeConfig&) const = default;
};

}  // namespace app
