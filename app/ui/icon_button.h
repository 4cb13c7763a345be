#pragma once

#include <QPushButton>
#include <QString>

namespace app {

// A flat button that shows one glyph in place of a caption (delete, share, attach, send). The
// glyph says nothing to a screen reader, so the button carries the name of what it does.
class IconButton : public QPushButton {
    Q_OBJECT

public:
    IconButton(const QString& glyph, const QString& accessibleName, QWidget* parent = nullptr);
};

}  // namespace app
