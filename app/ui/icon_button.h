#pragma once

#include <QPushButton>
#include <QString>

namespace app {

// A flat button that shows one of the app's pictures in place of a caption (delete, share,
// attach, send). The picture says nothing to a screen reader, so the button carries the name of
// what it does.
class IconButton : public QPushButton {
    Q_OBJECT

public:
    // `asset` is a path of AssetHelper's; the picture is `iconSize` square.
    IconButton(const QString& asset, const QString& accessibleName, int iconSize = 20,
               QWidget* parent = nullptr);
};

}  // namespace app
