#pragma once

#include "desktop/tessel/subtitles/ts_parse_protocol.h"

namespace tessel {

// SubRip: an index line, a "start --> end" line and the cue text up to a blank line.
class SrtParse : public TSParseProtocol {
public:
    bool canParse(TextScanner& scanner) override;
    SubtitlePartPtr parsePart(TextScanner& scanner) override;
};

}  // namespace tessel
