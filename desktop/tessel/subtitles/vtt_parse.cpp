/*
 * Turns WebVTT text into subtitle parts, one cue per call. canParse has to succeed first, since it
 * consumes the header and sets the character skipping under which parsePart reads lines.
 */
#include "desktop/tessel/subtitles/vtt_parse.h"

#include "desktop/tessel/subtitles/format_utils.h"
#include "desktop/tessel/subtitles/line_reader.h"
#include "desktop/tessel/subtitles/override_tag_styling.h"

namespace tessel {

bool VTTParse::canParse(TextScanner& scanner) {
    if (!scanner.scanString(u"WEBVTT")) return false;
    scanner.setCharactersToBeSkipped(nullptr);
    return true;
}

SubtitlePartPtr VTTParse::parsePart(TextScanner& scanner) {
    QString timing;
    // Lines without an arrow are passed over; if the text ends on such a line, it leaves the loop
    // and fails the piece count below.
    for (;;) {
        const auto line = LineReader::readLine(scanner);
        const auto run = LineReader::readBreakRun(scanner);
        if (line) {
            if (line->contains(u"-->") || scanner.isAtEnd()) {
                timing = *line;
                break;
            }
        } else if (scanner.isAtEnd() || !run) {
            // With neither a line nor a break read, another round would make no progress.
            return nullptr;
        }
    }
    const auto pieces = timing.split(QStringLiteral("-->"));
    if (pieces.size() != 2) return nullptr;
    LineReader::readBreakRun(scanner);
    const QString text = LineReader::readCueText(scanner);
    TextPosition position;
    auto styled = OverrideTagStyling::build(text, position);
    // Cue settings may follow the end time ("00:04.000 align:start"): only the time is read.
    const QString end = pieces[1].simplified().section(QLatin1Char(' '), 0, 0);
    return std::make_shared<SubtitlePart>(parseDuration(pieces[0]), parseDuration(end), std::move(styled));
}

}  // namespace tessel
