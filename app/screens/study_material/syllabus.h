#pragma once

#include <QString>
#include <optional>

#include "app/screens/study_material/study_material_list.h"

namespace app {

// The syllabus documents as notes cards: the bare list without a title, a page with the app bar
// and the title with one (the title decides; `showAppBar` is what openers pass beside it).
class Syllabus : public StudyMaterialList {
    Q_OBJECT

public:
    explicit Syllabus(QString title = {}, bool showAppBar = false, QWidget* parent = nullptr);
};

}  // namespace app
