#pragma once

#include <QString>
#include <optional>

#include "app/screens/study_material/study_material_list.h"

namespace app {

// The institute's time-table PDFs (material type "5") as notes cards, in a page under its title.
class TimeTablePdf : public StudyMaterialList {
    Q_OBJECT

public:
    explicit TimeTablePdf(QString title, QWidget* parent = nullptr);
};

}  // namespace app
