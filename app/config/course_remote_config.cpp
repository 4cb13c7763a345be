/*
 * Expands the block's IO macro for CourseRemoteConfig over the header's key list.
 */
#include "app/config/course_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(CourseRemoteConfig, VELMORA_COURSE_KEYS)

}  // namespace app
