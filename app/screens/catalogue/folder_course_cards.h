#pragma once

#include <QString>

#include "app/models/all_course_data.h"

class QWidget;

namespace app {

// The flavor's pick of the folder-list tile. This flavor's is the default tile with both
// switches off; `initialParentId` is for the client tiles of other flavors.
class FolderCourseCards {
public:
    FolderCourseCards() = delete;

    static QWidget* folderLevelCourseCard(const AllCourseData& course,
                                          const QString& initialParentId = u"-1"_qs,
                                          QWidget* parent = nullptr);
};

}  // namespace app
