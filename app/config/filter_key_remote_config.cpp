/*
 * Expands the block's IO macro for FilterKeyRemoteConfig over the header's key list.
 */
#include "app/config/filter_key_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(FilterKeyRemoteConfig, VELMORA_FILTER_KEY_KEYS)

}  // namespace app
