#pragma once

#include "desktop/tessel/subtitles/text_scanner.h"

#include <QString>
#include <optional>

namespace tessel {

// The line-level reads the SRT and WebVTT readers share; they run with skipping switched off.
class LineReader {
public:
    // The characters up to the next line break; nothing on a line break or at the end.
    static std::optional<QString> readLine(TextScanner& scanner);
    // The run of line-break characters at the cursor; nothing when there is none.
    static std::optional<QString> readBreakRun(TextScanner& scanner);
    // Cue text: lines joined by LF until a blank line, a lone CR or another break character.
    static QString readCueText(TextScanner& scanner);
    // A decimal integer line: optional sign, ASCII digits, nothing else, within 64 bits.
    static bool isIntegerLine(QStringView line);
};

}  // namespace tessel
