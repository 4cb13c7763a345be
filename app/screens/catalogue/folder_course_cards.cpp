#include "app/screens/catalogue/folder_course_cards.h"

#include "app/screens/catalogue/folder_level_course_tile.h"

namespace app {

QWidget* FolderCourseCards::folderLevelCourseCard(const AllCourseData& course,
                                                  const QString& /*initialParentId*/, QWidget* parent) {
    FolderLevelCourseTile::Params params;
    params.course = course;
    return new FolderLevelCourseTile(std::move(params), parent);
}

}  // namespace app
