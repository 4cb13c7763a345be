#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's tool-bar switches, in stored order.
// clang-format off
#define VELMORA_SECTIONS_KEYS(X) \
    X(TOOLBAR_SEARCH, ConfigText) \
    X(TOOLBAR_NOTIFICATION, ConfigText) \
    X(TOOLBAR_BROADCAST, ConfigText)
// clang-format on

struct Sections {
    VELMORA_CONFIG_BLOCK(Sections, VELMORA_SECTIONS_KEYS)
};

}  // namespace app
