#pragma once

#include "desktop/tessel/subtitles/text_font.h"
#include "desktop/tessel/subtitles/text_shadow.h"

#include <QColor>
#include <optional>

namespace tessel {

// The attributes of one run of subtitle text. An absent value means "not set": the painter uses its
// own default. A negative stroke width strokes and fills the glyphs. Bold and italic are kept as a
// font weight and an italic face, applied to whatever font the run ends up with.
struct TextAttributes {
    std::optional<TextFont> font;
    std::optional<QColor> foregroundColor;
    std::optional<QColor> strokeColor;
    std::optional<double> strokeWidth;
    std::optional<TextShadow> shadow;
    std::optional<int> fontWeight;  // 100..900, 400 regular, 700 bold
    std::optional<bool> italic;
    std::optional<int> underlineStyle;      // 0 none, 1 single
    std::optional<int> strikethroughStyle;  // 0 none, 1 single

    bool operator==(const TextAttributes&) const = default;
};

}  // namespace tessel
