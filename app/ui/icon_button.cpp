#include "app/ui/icon_button.h"

namespace app {

IconButton::IconButton(const QString& glyph, const QString& accessibleName, QWidget* parent)
    : QPushButton(glyph, parent) {
    setAccessibleName(accessibleName);
    setFlat(true);
}

}  // namespace app
