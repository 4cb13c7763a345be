#pragma once

#include "app/screens/catalogue/batch_course_card.h"

namespace app {

// The Orvallis flavor's folder-list tile: a batch card with round corners; beside "Buy Now" the
// "Explore" button takes a third of the row.
class OrvallisFolderLevelCourseTile : public BatchCourseCard {
    Q_OBJECT

public:
    explicit OrvallisFolderLevelCourseTile(Params params, QWidget* parent = nullptr);
};

}  // namespace app
