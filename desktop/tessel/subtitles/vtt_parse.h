#pragma once

#include "desktop/tessel/subtitles/ts_parse_protocol.h"

namespace tessel {

// WebVTT: after the "WEBVTT" header, every line with "-->" starts a cue; headers, cue
// identifiers, NOTE and STYLE blocks hold no arrow and are passed over.
class VTTParse : public TSParseProtocol {
public:
    bool canParse(TextScanner& scanner) override;
    SubtitlePartPtr parsePart(TextScanner& scanner) override;
};

}  // namespace tessel
