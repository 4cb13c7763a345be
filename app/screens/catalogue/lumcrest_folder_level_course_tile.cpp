/*
 * Sets up the shared batch card with radii 12 and 7, classroom batches known and Explore not
 * narrowed.
 */
#include "app/screens/catalogue/lumcrest_folder_level_course_tile.h"

namespace app {

LumcrestFolderLevelCourseTile::LumcrestFolderLevelCourseTile(Params params, QWidget* parent)
    : BatchCourseCard(std::move(params),
                      {.cardRadius = 12, .pictureRadius = 7, .knowsOffline = true, .narrowExplore = false},
                      parent) {}

}  // namespace app
