/*
 * Sets up the shared batch card with radii 34 and 16, no classroom batches and a narrowed Explore.
 */
#include "app/screens/catalogue/orvallis_folder_level_course_tile.h"

namespace app {

OrvallisFolderLevelCourseTile::OrvallisFolderLevelCourseTile(Params params, QWidget* parent)
    : BatchCourseCard(std::move(params),
                      {.cardRadius = 34, .pictureRadius = 16, .knowsOffline = false, .narrowExplore = true},
                      parent) {}

}  // namespace app
