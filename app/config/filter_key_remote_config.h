/*
 * Declares the course filter keys as one X-macro list and builds a struct from it. The numbered
 * families differ in length: the PAID_COURSES keys run from ONE to FOUR, while
 * FOLDER_COURSES_FILTER and FOLDER_COURSES_FILTER_FOLDER each run from ONE to EIGHT. Three
 * unnumbered keys stand between the last two families, so a key's number can't be worked out from
 * its place in the whole list.
 */
#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's course filter keys, in stored order.
// clang-format off
#define VELMORA_FILTER_KEY_KEYS(X) \
    X(PAID_COURSES_FILTER_ONE_KEY, ConfigText) \
    X(PAID_COURSES_FILTER_TWO_KEY, ConfigText) \
    X(PAID_COURSES_FILTER_THREE_KEY, ConfigText) \
    X(PAID_COURSES_FILTER_FOUR_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_ONE_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_TWO_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_THREE_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOUR_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FIVE_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_SIX_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_SEVEN_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_EIGHT_KEY, ConfigText) \
    X(BOTTOM_NAV_FOLDER_COURSE_FILTER_KEY, ConfigText) \
    X(SECONDARY_MAIN_TILE_FILTER_KEY, ConfigText) \
    X(MAIN_TILE_FILTER_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOLDER_ONE_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOLDER_TWO_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOLDER_THREE_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOLDER_FOUR_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOLDER_FIVE_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOLDER_SIX_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOLDER_SEVEN_KEY, ConfigText) \
    X(FOLDER_COURSES_FILTER_FOLDER_EIGHT_KEY, ConfigText)
// clang-format on

struct FilterKeyRemoteConfig {
    // Gives the struct its whole body; a key added to the list needs no further edit here.
    VELMORA_CONFIG_BLOCK(FilterKeyRemoteConfig, VELMORA_FILTER_KEY_KEYS)
};

}  // namespace app
