/*
 * Expands the block's IO macro for StudyMaterialRemoteConfig over the header's key list.
 */
#include "app/config/study_material_remote_config.h"

namespace app {

VELMORA_CONFIG_BLOCK_IO(StudyMaterialRemoteConfig, VELMORA_STUDY_MATERIAL_KEYS)

}  // namespace app
