/*
 * Declares the current-affairs settings as one X-macro list and builds a struct from it. Six
 * sections have three keys each: the _IN_CURRENT_AFFAIRS key and its _POSITION key stand side by
 * side, while the _TITLE keys follow as a group in the same section order. One section's keys are
 * therefore not all adjacent, and a new section touches two places in the list.
 */
#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's current-affairs sections, in stored order.
// clang-format off
#define VELMORA_CURRENT_AFFAIRS_KEYS(X) \
    X(VIDEOS_IN_CURRENT_AFFAIRS, ConfigText) \
    X(VIDEOS_CURRENT_AFFAIRS_POSITION, ConfigText) \
    X(DAILY_IN_CURRENT_AFFAIRS, ConfigText) \
    X(DAILY_CURRENT_AFFAIRS_POSITION, ConfigText) \
    X(MONTHLY_IN_CURRENT_AFFAIRS, ConfigText) \
    X(MONTHLY_CURRENT_AFFAIRS_POSITION, ConfigText) \
    X(QUIZ_IN_CURRENT_AFFAIRS, ConfigText) \
    X(QUIZ_CURRENT_AFFAIRS_POSITION, ConfigText) \
    X(PDF_IN_CURRENT_AFFAIRS, ConfigText) \
    X(PDF_CURRENT_AFFAIRS_POSITION, ConfigText) \
    X(BYTES_IN_CURRENT_AFFAIRS, ConfigText) \
    X(BYTES_CURRENT_AFFAIRS_POSITION, ConfigText) \
    X(VIDEOS_IN_CURRENT_AFFAIRS_TITLE, ConfigText) \
    X(DAILY_IN_CURRENT_AFFAIRS_TITLE, ConfigText) \
    X(MONTHLY_IN_CURRENT_AFFAIRS_TITLE, ConfigText) \
    X(QUIZ_IN_CURRENT_AFFAIRS_TITLE, ConfigText) \
    X(PDF_IN_CURRENT_AFFAIRS_TITLE, ConfigText) \
    X(BYTES_IN_CURRENT_AFFAIRS_TITLE, ConfigText)
// clang-format on

struct CurrentAffairsRemoteConfig {
    // Gives the struct its whole body from the list that the .cpp file also uses.
    VELMORA_CONFIG_BLOCK(CurrentAffairsRemoteConfig, VELMORA_CURRENT_AFFAIRS_KEYS)
};

}  // namespace app
