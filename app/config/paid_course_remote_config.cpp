/*
 * Expands the block's IO macro for PaidCourseRemoteConfig over VELMORA_PAID_COURSE_KEYS.
 */
#include "app/config/paid_course_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(PaidCourseRemoteConfig, VELMORA_PAID_COURSE_KEYS)

}  // namespace app
