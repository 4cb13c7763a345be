#pragma once

#include <QString>

namespace tessel {

// A resolved font: the family when one of that name is installed, else empty for the system font.
// Sizes are pixels (the platform's points are logical pixels). The angle rotates the glyphs.
struct TextFont {
    QString family;
    double pixelSize = 0;
    double angle = 0;

    bool isSystemFont() const { return family.isEmpty(); }
    bool operator==(const TextFont&) const = default;
};

}  // namespace tessel
