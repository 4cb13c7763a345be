#pragma once

#include <QString>

#include "app/models/all_course_data.h"

class QWidget;

namespace app {

// The flavor's pick of the folder-list tile (StyleHelper sits below the screens, so the pick
// that makes screen-layer tiles lives here). This flavor's is the default tile with both
// switches off; the Orvallis and Lumcrest flavors get their batch cards, with `initialParentId`.
class FolderCourseCards {
public:
    FolderCourseCards() = delete;

    static QWidget* folderLevelCourseCard(const AllCourseData& course,
                                          const QString& initialParentId = u"-1"_qs,
                                          QWidget* parent = nullptr);
};

}  // namespace app
