#pragma once

#include <QString>
#include <optional>

#include "app/screens/study_material/study_material_list.h"

namespace app {

// The books sold elsewhere, as external book cards: a grid of two columns when the server
// configuration asks for it, else a list.
class ExternalBooks : public StudyMaterialList {
    Q_OBJECT

public:
    explicit ExternalBooks(QString title = {}, bool showAppBar = false, QWidget* parent = nullptr);

private:
    ExternalBooks(bool grid, QString title, bool showAppBar, QWidget* parent);
};

}  // namespace app
