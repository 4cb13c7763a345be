/*
 * Generates the block's fromJson and toJson from its key list.
 */
#include "app/config/basic_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(BasicRemoteConfig, VELMORA_BASIC_KEYS)

}  // namespace app
