#include "desktop/tessel/subtitles/ass_parse.h"

#include "desktop/tessel/subtitles/format_utils.h"
#include "desktop/tessel/subtitles/override_tag_styling.h"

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

std::optional<QString> readLine(TextScanner& scanner) {
    return scanner.scanUpToCharacters(&TextScanner::isNewline);
}

}  // namespace

bool AssParse::canParse(TextScanner& scanner) {
    if (!scanner.scanString(u"[Script Info]")) return false;
    for (;;) {
        // A header that ends before any "Format:" line holds no events.
        if (scanner.isAtEnd()) return false;
        if (scanner.scanString(u"Format:")) break;
        if (scanner.scanString(u"PlayResX:")) {
            m_playResX = scanner.scanFloat().value_or(0);
        } else if (scanner.scanString(u"PlayResY:")) {
            m_playResY = scanner.scanFloat().value_or(0);
        } else {
            readLine(scanner);
        }
    }
    const auto styleFormat = readLine(scanner);
    if (!styleFormat) return false;
    const QStringList styleKeys = formatKeys(*styleFormat);

    while (scanner.scanString(u"Style:")) {
        scanner.scanString(u"Format: ");
        const auto line = readLine(scanner);
        if (!line) continue;
        const auto values = QStringView(*line).split(u',');
        // Keys after the first pair with the value at the same place; a short line leaves the
        // missing keys without a value.
        QHash<QString, QString> map;
        for (qsizetype i = 1; i < styleKeys.size() && i < values.size(); ++i)
            map.insert(styleKeys[i], values[i].toString());
        m_styleMap.insert(values[0].toString(), ASSStyle::parseASSStyle(map));
    }

    scanner.scanString(u"[Events]");
    if (!scanner.scanString(u"Format: ")) return true;
    const auto eventFormat = readLine(scanner);
    if (!eventFormat) return false;
    m_eventKeys = formatKeys(*eventFormat);
    return true;
}

SubtitlePartPtr AssParse::parsePart(TextScanner& scanner) {
    const bool isDialogue = scanner.scanString(u"Dialogue");
    QHash<QString, QString> fields;
    const qsizetype last = m_eventKeys.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        // Embedded-stream lines have no times: the read order takes the place of the start.
        if (!isDialogue && i == 1) continue;
        std::optional<QString> value;
        if (i == last) {
            value = readLine(scanner);
        } else {
            value = scanner.scanUpToString(u",");
            scanner.scanString(u",");
        }
        if (value) fields.insert(m_eventKeys[i], *value);
    }

    double start = 0;
    double end = 0;
    const auto startText = fields.constFind(QStringLiteral("Start"));
    const auto endText = fields.constFind(QStringLiteral("End"));
    if (startText != fields.constEnd() && endText != fields.constEnd()) {
        start = parseDuration(*startText);
        end = parseDuration(*endText);
    } else if (isDialogue) {
        return nullptr;
    }

    std::optional<TextAttributes> base;
    TextPosition position;
    const auto styleName = fields.constFind(QStringLiteral("Style"));
    const auto style =
        styleName != fields.constEnd() ? m_styleMap.constFind(*styleName) : m_styleMap.constEnd();
    if (style != m_styleMap.constEnd()) {
        base = style->attrs;
        position = style->textPosition;
        const auto margin = [&fields](const char* key) -> std::optional<double> {
            const auto it = fields.constFind(QLatin1String(key));
            if (it == fields.constEnd()) return std::nullopt;
            const auto number = parseNumberText(*it);
            if (!number || *number == 0) return std::nullopt;
            return number;
        };
        if (const auto left = margin("MarginL")) position.leftMargin = *left;
        if (const auto right = margin("MarginR")) position.rightMargin = *right;
        if (const auto vertical = margin("MarginV")) position.verticalMargin = *vertical;
    }

    const auto textField = fields.constFind(QStringLiteral("Text"));
    if (textField == fields.constEnd()) return nullptr;
    QString text = *textField;
    text.replace(QStringLiteral("\\N"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));

    auto styled = OverrideTagStyling::build(text, position, base);
    auto part = std::make_shared<SubtitlePart>(start, end, std::move(styled));
    part->textPosition = position;
    return part;
}

}  // namespace tessel
