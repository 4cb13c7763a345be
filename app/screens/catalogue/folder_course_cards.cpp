/*
 * Picks the tile class for one item of a folder list from the running flavor, and returns a new
 * widget under the given parent.
 */
#include "app/screens/catalogue/folder_course_cards.h"

#include "app/flavors/flavor_config.h"
#include "app/screens/catalogue/folder_level_course_tile.h"
#include "app/screens/catalogue/lumcrest_folder_level_course_tile.h"
#include "app/screens/catalogue/orvallis_folder_level_course_tile.h"

namespace app {

QWidget* FolderCourseCards::folderLevelCourseCard(const AllCourseData& course, const QString& initialParentId,
                                                  QWidget* parent) {
    const Flavors flavor = FlavorConfig::instance().flavor;
    // Both batch cards take the same parameters, so these are filled once and moved into whichever
    // card is made.
    if (flavor == Flavors::orvallis || isLumcrest(flavor)) {
        BatchCourseCard::Params params;
        params.course = course;
        params.initialParentId = initialParentId;
        if (flavor == Flavors::orvallis) return new OrvallisFolderLevelCourseTile(std::move(params), parent);
        return new LumcrestFolderLevelCourseTile(std::move(params), parent);
    }
    // The default tile has no field for initialParentId; it opens its item with "-1".
    FolderLevelCourseTile::Params params;
    params.course = course;
    return new FolderLevelCourseTile(std::move(params), parent);
}

}  // namespace app
