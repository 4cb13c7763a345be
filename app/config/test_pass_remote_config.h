#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's the test-pass offer, in stored order.
// clang-format off
#define VELMORA_TEST_PASS_KEYS(X) \
    X(TEST_PASS_ENABLED, ConfigText) \
    X(TEST_PASS_PRICE, ConfigText) \
    X(TEST_PASS_IMAGE, ConfigText) \
    X(TEST_PASS_MANDATORY, ConfigText) \
    X(TEST_PASS_TILE_AFTER_PURCHASE, ConfigText)
// clang-format on

struct TestPassRemoteConfig {
    VELMORA_CONFIG_BLOCK(TestPassRemoteConfig, VELMORA_TEST_PASS_KEYS)
};

}  // namespace app
