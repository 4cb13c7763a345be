/*
 * Makes a flat push button around one square picture, which is requested from AssetHelper at the
 * same size the icon is shown at.
 */
#include "app/ui/icon_button.h"

#include <QIcon>

#include "app/helpers/asset_helper.h"

namespace app {

IconButton::IconButton(const QString& asset, const QString& accessibleName, int iconSize, QWidget* parent)
    : QPushButton(parent) {
    const QSize size(iconSize, iconSize);
    setIcon(QIcon(AssetHelper::pixmap(asset, size)));
    setIconSize(size);
    setAccessibleName(accessibleName);
    setFlat(true);
}

}  // namespace app
