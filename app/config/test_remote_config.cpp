/*
 * Expands the block's IO macro for TestRemoteConfig over the header's key list.
 */
#include "app/config/test_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(TestRemoteConfig, VELMORA_TEST_KEYS)

}  // namespace app
