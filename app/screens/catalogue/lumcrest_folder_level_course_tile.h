#pragma once

#include "app/screens/catalogue/batch_course_card.h"

namespace app {

// The Lumcrest flavors' folder-list tile: a batch card that also knows classroom batches, drawn dark
// with "BOOK A SEAT" (the purchase) and, while not bought, an arrow to the course page.
class LumcrestFolderLevelCourseTile : public BatchCourseCard {
    Q_OBJECT

public:
    explicit LumcrestFolderLevelCourseTile(Params params, QWidget* parent = nullptr);
};

}  // namespace app
