/*
 * Expands the block's IO macro for TestPassRemoteConfig over the header's key list.
 */
#include "app/config/test_pass_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(TestPassRemoteConfig, VELMORA_TEST_PASS_KEYS)

}  // namespace app
