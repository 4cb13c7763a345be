/*
 * Expands the block's IO macro for FolderCourseRemoteConfig over VELMORA_FOLDER_COURSE_KEYS.
 */
#include "app/config/folder_course_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(FolderCourseRemoteConfig, VELMORA_FOLDER_COURSE_KEYS)

}  // namespace app
