/*
 * Expands the block's IO macro for SocialRemoteConfig over the header's key list.
 */
#include "app/config/social_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(SocialRemoteConfig, VELMORA_SOCIAL_KEYS)

}  // namespace app
