/*
 * Parses ASS subtitle scripts in two stages that share the parser's members. canParse consumes the
 * header, keeping the play resolution, the styles by name and the column names of the event lines.
 * parsePart then reads one line at a time by those columns, looks up its style and builds a
 * subtitle part, so the header has to be parsed before the lines.
 */
#include "desktop/tessel/subtitles/ass_parse.h"

#include "desktop/tessel/subtitles/format_utils.h"

namespace tessel {

namespace {

QString trimmedField(QStringView field) {
    qsizetype from = 0;
    qsizetype to = field.size();
    while (from < to && TextScanner::isWhitespace(field[from])) ++from;
    while (to > from && TextScanner::isWhitespace(field[to - 1])) --to;
    return field.mid(from, to - from).toString();
}

QStringList formatKeys(const QString& line) {
    QStringList keys;
    for (QStringView piece : QStringView(line).split(u',')) keys.append(trimmedField(piece));
    return keys;
}

// "\\N" and "\\n" become line breaks, in one pass over the cue.
QString withLineBreaks(QStringView text) {
    // The input length is enough room, since an escape shrinks from two characters to one: "a\\Nb"
    // has four characters and gives three.
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has no partner and is copied as it is.
        if (text[i] == u'\\' && i + 1 < text.size() && (text[i + 1] == u'N' || text[i + 1] == u'n')) {
            to[n++] = u'\n';
            ++i;
        } else {
            to[n++] = text[i];
        }
    }
    out.truncate(n);
    return out;
}

}  // namespace

bool AssParse::canParse(TextScanner& scanner) {
    if (!scanner.scanString(u"[Script Info]")) return false;
    for (;;) {
        // A header that ends before any "Format:" line holds no events.
        if (scanner.isAtEnd()) return false;
        // The first "Format:" line ends the header loop and is taken as the column list of the
        // styles, so the play resolution is read only from lines before it.
        if (scanner.scanString(u"Format:")) break;
        if (scanner.scanString(u"PlayResX:")) {
            m_playResX = scanner.scanFloat().value_or(0);
        } else if (scanner.scanString(u"PlayResY:")) {
            m_playResY = scanner.scanFloat().value_or(0);
        } else {
            scanner.scanRestOfLine();
        }
    }
    const auto styleFormat = scanner.scanRestOfLine();
    if (!styleFormat) return false;
    const QStringList styleKeys = formatKeys(*styleFormat);

    while (scanner.scanString(u"Style:")) {
        scanner.scanString(u"Format: ");
        const auto line = scanner.scanRestOfLine();
        if (!line) continue;
        // Splitting even an empty line gives one piece, so values[0] below exists.
        const auto values = QStringView(*line).split(u',');
        // Keys after the first pair with the value at the same place; a short line leaves the
        // missing keys without a value.
        QHash<QString, QString> map;
        for (qsizetype i = 1; i < styleKeys.size() && i < values.size(); ++i)
            map.insert(styleKeys[i], values[i].toString());
        // The first value names the style. Keys "Name, Fontname, Fontsize" with values
        // "Default,Arial,20" store Fontname=Arial and Fontsize=20 under "Default".
        m_styleMap.insert(values[0].toString(), ASSStyle::parseASSStyle(map));
    }

    scanner.scanString(u"[Events]");
    // A header without an event format still succeeds, and m_eventKeys stays as it was.
    if (!scanner.scanString(u"Format: ")) return true;
    const auto eventFormat = scanner.scanRestOfLine();
    if (!eventFormat) return false;
    m_eventKeys = formatKeys(*eventFormat);
    // Column positions found for an earlier format no longer hold; parsePart looks them up again
    // on its next line.
    m_fieldsIndexed = false;
    return true;
}

SubtitlePartPtr AssParse::parsePart(TextScanner& scanner) {
    if (!m_fieldsIndexed) {
        // A repeated key reads its last column, as a map of key to value would.
        for (size_t i = 0; i < kFieldCount; ++i)
            m_fieldIndex[i] = m_eventKeys.lastIndexOf(QStringView(kFieldNames[i]));
        m_fieldsIndexed = true;
    }
    const bool isDialogue = scanner.scanString(u"Dialogue");
    // Reused from line to line: a file has many thousands of them.
    std::vector<std::optional<QStringView>>& values = m_values;
    // Resets every column, so one skipped on this line can't show a view left over from the line
    // before.
    values.assign(static_cast<size_t>(m_eventKeys.size()), std::nullopt);
    const qsizetype last = m_eventKeys.size() - 1;
    // With columns Layer, Start, End, Style, an embedded line "4,0,Default" puts 4 under Layer,
    // skips Start, and puts 0 under End and Default under Style.
    for (qsizetype i = 0; i <= last; ++i) {
        // Embedded-stream lines have no times: the read order takes the place of the start.
        if (!isDialogue && i == 1) continue;
        // The last column takes the whole rest of the line, so commas in a cue such as "Hello,
        // world" don't split it.
        if (i == last) {
            values[static_cast<size_t>(i)] = scanner.scanRestOfLineView();
        } else {
            values[static_cast<size_t>(i)] = scanner.scanUpToStringView(u",");
            scanner.scanString(u",");
        }
    }
    const auto field = [&](Field which) -> const std::optional<QStringView>& {
        // Static because the lambda returns a reference, which must outlive the call for a column
        // the format lacks.
        static const std::optional<QStringView> absent;
        const qsizetype index = m_fieldIndex[static_cast<size_t>(which)];
        return index < 0 ? absent : values[static_cast<size_t>(index)];
    };

    double start = 0;
    double end = 0;
    const auto& startText = field(Field::start);
    const auto& endText = field(Field::end);
    // Both times are needed: a dialogue line lacking either is dropped, while an embedded line
    // goes on with start and end at 0.
    if (startText && endText) {
        start = parseDuration(*startText);
        end = parseDuration(*endText);
    } else if (isDialogue) {
        return nullptr;
    }

    std::optional<TextAttributes> base;
    TextPosition position;
    const auto& styleName = field(Field::style);
    if (styleName) {
        m_styleKey.resize(0);  // keeps its buffer
        m_styleKey.append(*styleName);
    }
    const auto style = styleName ? m_styleMap.constFind(m_styleKey) : m_styleMap.constEnd();
    // Margins on the line count only when its style is known; otherwise the position keeps its
    // defaults.
    if (style != m_styleMap.constEnd()) {
        base = style->attrs;
        position = style->textPosition;
        const auto margin = [&](Field which) -> std::optional<double> {
            const auto& value = field(which);
            if (!value) return std::nullopt;
            const auto number = parseNumberText(*value);
            // Zero or unreadable text means no override: over a style margin of 10, "0" keeps 10
            // and "25" gives 25.
            if (!number || *number == 0) return std::nullopt;
            return number;
        };
        if (const auto left = margin(Field::marginL)) position.leftMargin = *left;
        if (const auto right = margin(Field::marginR)) position.rightMargin = *right;
        if (const auto vertical = margin(Field::marginV)) position.verticalMargin = *vertical;
    }

    const auto& textField = field(Field::text);
    if (!textField) return nullptr;
    QString text = withLineBreaks(*textField);

    return std::make_shared<SubtitlePart>(start, end,
                                          SubtitlePart::Unstyled{std::move(text), position, std::move(base)});
}

}  // namespace tessel
