/*
 * Lists the states of a bonus episodes load as one variant, which starts as BonusEpisodesInitial.
 * The loaded state alone carries data, and its comparison covers that data, so loads with
 * different episodes give unequal states.
 */
#pragma once

#include <variant>

#include "app/models/bonus_episodes_data.h"

namespace app {

struct BonusEpisodesInitial {
    bool operator==(const BonusEpisodesInitial&) const = default;
};
struct LoadingBonusEpisodes {
    bool operator==(const LoadingBonusEpisodes&) const = default;
};
struct BonusEpisodesLoaded {
    BonusEpisodesData episodes;
    bool operator==(const BonusEpisodesLoaded&) const = default;
};
// Carries no text: nothing was shown and the server failed.
struct BonusEpisodesError {
    bool operator==(const BonusEpisodesError&) const = default;
};

using BonusEpisodesState =
    std::variant<BonusEpisodesInitial, LoadingBonusEpisodes, BonusEpisodesLoaded, BonusEpisodesError>;

}  // namespace app
