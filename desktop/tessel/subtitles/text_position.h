#pragma once

#include <QString>
#include <optional>

namespace tessel {

// Where a subtitle sits in the view: alignments plus margins in view points.
struct TextPosition {
    enum class VerticalAlign { top, center, bottom };
    enum class HorizontalAlign { leading, center, trailing };

    // Insets in the order the view lays them out.
    struct EdgeInsets {
        double top = 0;
        double leading = 0;
        double bottom = 0;
        double trailing = 0;
        bool operator==(const EdgeInsets&) const = default;
    };

    VerticalAlign verticalAlign = VerticalAlign::bottom;
    HorizontalAlign horizontalAlign = HorizontalAlign::center;
    double leftMargin = 0;
    double rightMargin = 0;
    double verticalMargin = 10;

    // Only the margins on the aligned sides count.
    EdgeInsets edgeInsets() const;

    // Takes an ASS numpad alignment ("1" bottom-left … "9" top-right); anything but one such digit
    // leaves the position as it is.
    void ass(const std::optional<QString>& alignment);

    bool operator==(const TextPosition&) const = default;
};

}  // namespace tessel
