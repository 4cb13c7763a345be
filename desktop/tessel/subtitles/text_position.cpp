/*
 * Maps a numpad digit to a pair of alignments, and alignments to the margins that apply. A centred
 * axis gets zero insets, so its stored margins have no effect until the alignment changes.
 */
#include "desktop/tessel/subtitles/text_position.h"

namespace tessel {

TextPosition::EdgeInsets TextPosition::edgeInsets() const {
    EdgeInsets insets;
    if (verticalAlign == VerticalAlign::top) insets.top = verticalMargin;
    if (verticalAlign == VerticalAlign::bottom) insets.bottom = verticalMargin;
    if (horizontalAlign == HorizontalAlign::leading) insets.leading = leftMargin;
    if (horizontalAlign == HorizontalAlign::trailing) insets.trailing = rightMargin;
    return insets;
}

void TextPosition::ass(const std::optional<QString>& alignment) {
    if (!alignment || alignment->size() != 1) return;
    const char16_t digit = alignment->front().unicode();
    if (digit < '1' || digit > '9') return;
    // The numpad counts left to right from the bottom row, so quotient and remainder by three give
    // row and column. "6" has index 5: row 1 is center, column 2 is trailing.
    const int index = digit - '1';
    static constexpr VerticalAlign rows[] = {VerticalAlign::bottom, VerticalAlign::center,
                                             VerticalAlign::top};
    static constexpr HorizontalAlign columns[] = {HorizontalAlign::leading, HorizontalAlign::center,
                                                  HorizontalAlign::trailing};
    verticalAlign = rows[index / 3];
    horizontalAlign = columns[index % 3];
}

}  // namespace tessel
