/*
 * Reads one cue per parsePart() call and leaves the scanner behind it for the next call.
 * canParse() comes first, as it also sets the scanner to skip no characters, so that line breaks
 * reach the line reading.
 */
#include "desktop/tessel/subtitles/srt_parse.h"

#include "desktop/tessel/subtitles/format_utils.h"
#include "desktop/tessel/subtitles/line_reader.h"
#include "desktop/tessel/subtitles/override_tag_styling.h"

namespace tessel {

bool SrtParse::canParse(TextScanner& scanner) {
    if (!scanner.string().contains(u" --> ")) return false;
    scanner.setCharactersToBeSkipped(nullptr);
    return true;
}

SubtitlePartPtr SrtParse::parsePart(TextScanner& scanner) {
    // Lines before the next integer line (headers, stray text, a broken cue) are passed over.
    for (;;) {
        if (scanner.isAtEnd()) return nullptr;
        const auto line = LineReader::readLine(scanner);
        LineReader::readBreakRun(scanner);
        if (line && LineReader::isIntegerLine(*line)) break;
    }
    // In "00:00:01,000 --> 00:00:02,500" the start is what precedes the arrow and the end is the
    // rest of that line; without either one the result is null.
    const auto startText = scanner.scanUpToString(u"-->");
    scanner.scanString(u"-->");
    if (!startText) return nullptr;
    const auto endText = LineReader::readLine(scanner);
    if (!endText || endText->isEmpty()) return nullptr;
    LineReader::readBreakRun(scanner);
    const QString text = LineReader::readCueText(scanner);
    TextPosition position;
    auto styled = OverrideTagStyling::build(text, position);
    return std::make_shared<SubtitlePart>(parseDuration(*startText), parseDuration(*endText),
                                          std::move(styled));
}

}  // namespace tessel
