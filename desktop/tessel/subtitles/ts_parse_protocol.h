#pragma once

#include "desktop/tessel/subtitles/subtitle_part.h"
#include "desktop/tessel/subtitles/text_scanner.h"

#include <vector>

namespace tessel {

// A subtitle file reader. The loader offers the whole text to each reader in turn; the first that
// accepts it (and may already have read a header) reads every part.
class TSParseProtocol {
public:
    virtual ~TSParseProtocol() = default;

    virtual bool canParse(TextScanner& scanner) = 0;
    // Reads one cue from the scanner's position; nothing for a cue that cannot be read.
    virtual SubtitlePartPtr parsePart(TextScanner& scanner) = 0;

    // Reads parts until the end of the text and orders them by start time.
    std::vector<SubtitlePartPtr> parse(TextScanner& scanner);
};

}  // namespace tessel
