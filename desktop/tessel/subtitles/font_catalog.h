#pragma once

#include "desktop/tessel/subtitles/text_font.h"

#include <QString>

namespace tessel {

// Resolves font names of subtitle styles against the installed families. Answers are cached,
// since every styled cue asks again; without a GUI application no family is known and every font
// is the system font.
class FontCatalog {
public:
    // The font named `family` at `pixelSize`, or the system font of that size when no family has
    // the name.
    static TextFont font(const QString& family, double pixelSize);
    static bool hasFamily(const QString& family);
};

}  // namespace tessel
