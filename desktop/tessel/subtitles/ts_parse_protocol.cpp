#include "desktop/tessel/subtitles/ts_parse_protocol.h"

#include "desktop/tessel/subtitles/format_utils.h"

namespace tessel {

std::vector<SubtitlePartPtr> TSParseProtocol::parse(TextScanner& scanner) {
    std::vector<SubtitlePartPtr> parts;
    while (!scanner.isAtEnd()) {
        const qsizetype before = scanner.location();
        if (SubtitlePartPtr part = parsePart(scanner)) parts.push_back(std::move(part));
        // A reader that cannot move on has read all it can; stopping keeps malformed input from
        // looping forever.
        if (scanner.location() == before) break;
    }
    return mergeSortBottomUp(
        parts, [](const SubtitlePartPtr& a, const SubtitlePartPtr& b) { return a->start < b->start; });
}

}  // namespace tessel
