/*
 * Splits a cue's text at its override blocks and styles each run with the attributes in force at
 * that point. build makes one copy of the base attributes and hands it by reference to parseStyle
 * for every segment in text order, so a tag holds until a later one changes it. The position is
 * the caller's object and is changed in place.
 */
#include "desktop/tessel/subtitles/override_tag_styling.h"

#include "desktop/tessel/subtitles/color_utils.h"
#include "desktop/tessel/subtitles/font_catalog.h"
#include "desktop/tessel/subtitles/text_scanner.h"

#include <cmath>

namespace tessel {

namespace {

// \b0 is regular, \b1 bold, \b100..\b900 a weight; any other non-zero value is bold.
int weightOf(double value) {
    if (value == 0) return 400;
    if (value >= 100 && value <= 900) return static_cast<int>(std::lround(value));
    return 700;
}

std::optional<QColor> colorOfRest(TextScanner& scanner) {
    const auto rest = scanner.scanRestOfLine();
    return rest ? assColor(*rest) : std::nullopt;
}

}  // namespace

AttributedText OverrideTagStyling::build(const QString& text, TextPosition& position,
                                         const std::optional<TextAttributes>& base) {
    TextAttributes attributes = base.value_or(TextAttributes{});
    AttributedText result;
    result.setMutable(true);
    for (const Segment& segment : splitStyle(text))
        result.append(parseStyle(segment.text, attributes, segment.style, position));
    return result;
}

std::vector<OverrideTagStyling::Segment> OverrideTagStyling::splitStyle(const QString& text) {
    std::vector<Segment> segments;
    if (text.isEmpty()) return segments;
    TextScanner scanner(text);
    // Nothing may be skipped: spaces at the start of a run belong to the text.
    scanner.setCharactersToBeSkipped(nullptr);
    std::optional<QString> style;
    while (!scanner.isAtEnd()) {
        if (!scanner.scanString(u"{")) {
            // "{\i1}soft{\i0} words" gives "soft" with \i1 and " words" with \i0; text before the
            // first block has no style.
            segments.push_back({scanner.scanUpToString(u"{").value_or(QString()), style});
            continue;
        }
        style = scanner.scanUpToString(u"}");
        scanner.scanString(u"}");
    }
    return segments;
}

AttributedText OverrideTagStyling::parseStyle(const QString& text, TextAttributes& attributes,
                                              const std::optional<QString>& style, TextPosition& position) {
    if (!style) return AttributedText(text, attributes, true);
    // Works on a copy that starts from the current shadow, so \shad can change the size and keep
    // the colour, and \4c the reverse.
    std::optional<TextShadow> shadow = attributes.shadow;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    const auto pieces = QStringView(*style).split(u'\\');
    for (QStringView rawPiece : pieces) {
        if (rawPiece.isEmpty()) continue;
        QString piece = rawPiece.toString();
        piece.remove(u' ');
        if (piece.isEmpty()) continue;
        TextScanner scanner(piece);
        const auto rest = [&scanner] { return scanner.scanRestOfLine(); };
        // Tags are matched by prefix, so the longer names must come first: an before a, fn and fs
        // before f, shad before s. Swapping them would hand \shad2 to the strikethrough branch.
        if (scanner.scanString(u"an")) {
            position.ass(rest());
        } else if (scanner.scanString(u"a")) {
            // \a: the old alignment numbering, not used.
        } else if (scanner.scanString(u"b")) {
            // A tag without a number unsets the weight rather than making it regular; \i below
            // treats italic the same way.
            const auto value = scanner.scanDouble();
            attributes.fontWeight = value ? std::optional<int>(weightOf(*value)) : std::nullopt;
        } else if (scanner.scanString(u"c")) {
            attributes.foregroundColor = colorOfRest(scanner);
        } else if (scanner.scanString(u"fn")) {
            fontName = rest();
        } else if (scanner.scanString(u"fs")) {
            fontSize = scanner.scanDouble();
        } else if (scanner.scanString(u"f")) {
            // \fr, \fe, \fa and the like are not drawn.
        } else if (scanner.scanString(u"i")) {
            const auto value = scanner.scanDouble();
            attributes.italic = value ? std::optional<bool>(*value != 0) : std::nullopt;
        } else if (scanner.scanString(u"shad")) {
            if (const auto size = scanner.scanDouble()) {
                if (!shadow) shadow = TextShadow{};
                shadow->offset = QPointF(*size, *size);
                shadow->blurRadius = *size;
            }
            attributes.shadow = shadow;
        } else if (scanner.scanString(u"s")) {
            attributes.strikethroughStyle = scanner.scanInt();
        } else if (scanner.scanString(u"u")) {
            attributes.underlineStyle = scanner.scanInt();
        } else if (piece.size() >= 2 && piece[0] >= u'1' && piece[0] <= u'4' &&
                   (piece[1] == u'c' || piece[1] == u'C')) {
            const char16_t which = piece[0].unicode();
            // No prefix above matched, so the cursor is still at 0; it moves past the digit and
            // the c to the colour.
            scanner.setLocation(2);
            const auto color = colorOfRest(scanner);
            // 1 is the same text colour as \c, 3 the outline, 4 the shadow; 2 is accepted but sets
            // nothing.
            if (which == u'1') {
                attributes.foregroundColor = color;
            } else if (which == u'3') {
                attributes.strokeColor = color;
            } else if (which == u'4') {
                if (!shadow) shadow = TextShadow{};
                shadow->color = color;
                attributes.shadow = shadow;
            }
        }
        // Everything else (\pos, \move, \org, \fad, \k, \r, \t, \p, \q, alpha tags) is not drawn.
    }
    // The font changes only when this same block gave both name and size; the lookup waits until
    // here because the two tags may come in either order.
    if (fontName && fontSize) attributes.font = FontCatalog::font(*fontName, *fontSize);
    return AttributedText(text, attributes, true);
}

}  // namespace tessel
