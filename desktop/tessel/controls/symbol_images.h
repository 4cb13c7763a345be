#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <optional>
#include <QString>

namespace tessel {

// The picture of a symbol name the views use ("play.fill", "pip.enter", ...), from our own icon set;
// a null icon when the set has no such symbol. Symbols are white outlines and fills, recoloured by a
// control's tint.
QIcon systemImage(const QString& name);

// A picture of the package's own resources ("loading", the spinner); a null icon when there is none.
QIcon resourceImage(const QString& name);

// The icon's picture at `size`, recoloured in `tint` when one is given (the picture's alpha kept).
QPixmap tintedPixmap(const QIcon& icon, const QSize& size, const std::optional<QColor>& tint);

}  // namespace tessel
