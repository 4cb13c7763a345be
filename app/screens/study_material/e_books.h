#pragma once

#include <QString>
#include <optional>

#include "app/screens/study_material/study_material_list.h"

namespace app {

// The e-books: a book card for an item with a picture, a notes card for one without; in a page
// frame only when given a title.
class EBooks : public StudyMaterialList {
    Q_OBJECT

public:
    explicit EBooks(std::optional<QString> title = std::nullopt, QWidget* parent = nullptr);
};

}  // namespace app
