/*
 * Reads lines, break runs and whole cue texts from the caller's scanner, moving its cursor past
 * what they take, and checks whether a line is a plain integer.
 */
#include "desktop/tessel/subtitles/line_reader.h"

#include <limits>

namespace tessel {

std::optional<QString> LineReader::readLine(TextScanner& scanner) { return scanner.scanRestOfLine(); }

std::optional<QString> LineReader::readBreakRun(TextScanner& scanner) {
    return scanner.scanCharacters(&TextScanner::isNewline);
}

QString LineReader::readCueText(TextScanner& scanner) {
    QString text;
    for (;;) {
        if (const auto line = readLine(scanner)) text += *line;
        const auto run = readBreakRun(scanner);
        if (!run) break;
        // One break joins two lines; a run such as LF LF is a blank line and ends the cue, and the
        // cursor is already past it.
        if (*run != u"\n" && *run != u"\r\n") break;
        text += u'\n';
    }
    return text;
}

bool LineReader::isIntegerLine(QStringView line) {
    qsizetype i = 0;
    bool negative = false;
    if (!line.isEmpty() && (line[0] == u'+' || line[0] == u'-')) negative = line[0] == u'-', ++i;
    if (i == line.size()) return false;
    // Magnitudes up to 2^63 (negative) or 2^63 - 1 fit.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 value = 0;
    for (; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c < '0' || c > '9') return false;
        const quint64 digit = c - '0';
        // Checked before multiplying, so the sum cannot pass the limit: after 922337203685477580 a
        // positive number may take a 7 but not an 8.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

}  // namespace tessel
