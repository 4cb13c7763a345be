#pragma once

#include "desktop/tessel/subtitles/attributed_text.h"
#include "desktop/tessel/subtitles/text_attributes.h"
#include "desktop/tessel/subtitles/text_position.h"

#include <QString>
#include <optional>
#include <vector>

namespace tessel {

// Turns one cue text with ASS override blocks ("{\i1}soft{\i0} words") into styled text. Each
// block changes the current attributes and the position for all the text after it in the cue.
class OverrideTagStyling {
public:
    // A run of plain text and the content of the last block before it (none before every block).
    struct Segment {
        QString text;
        std::optional<QString> style;
        bool operator==(const Segment&) const = default;
    };

    // The styled text of `text`, starting from `base` attributes; `position` takes the alignment
    // the blocks set. The result is mutable.
    static AttributedText build(const QString& text, TextPosition& position,
                                const std::optional<TextAttributes>& base = std::nullopt);

    static std::vector<Segment> splitStyle(const QString& text);

    // Applies one block to `attributes` and `position` and returns the segment's text with them.
    static AttributedText parseStyle(const QString& text, TextAttributes& attributes,
                                     const std::optional<QString>& style, TextPosition& position);
};

}  // namespace tessel
