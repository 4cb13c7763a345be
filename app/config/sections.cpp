/*
 * Expands the block's IO macro for Sections over the header's key list.
 */
#include "app/config/sections.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(Sections, VELMORA_SECTIONS_KEYS)

}  // namespace app
