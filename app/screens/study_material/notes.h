#pragma once

#include <QString>
#include <optional>

#include "app/screens/study_material/study_material_list.h"

namespace app {

// The notes of the study material, as notes cards, without a frame of its own.
class Notes : public StudyMaterialList {
    Q_OBJECT

public:
    explicit Notes(QWidget* parent = nullptr);
};

}  // namespace app
