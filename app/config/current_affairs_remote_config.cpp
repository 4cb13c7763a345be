/*
 * Expands the block's IO macro for CurrentAffairsRemoteConfig over the header's key list.
 */
#include "app/config/current_affairs_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(CurrentAffairsRemoteConfig, VELMORA_CURRENT_AFFAIRS_KEYS)

}  // namespace app
