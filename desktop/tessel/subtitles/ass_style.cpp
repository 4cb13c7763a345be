/*
 * Builds a style from the field map of one ASS style line. The value, number and flag helpers
 * stack on one another, so an absent field gives no value and the matching attribute keeps its
 * default. Font, colours, flags, border and position are then read independently, so a field
 * missing in one group does not stop the next.
 */
#include "desktop/tessel/subtitles/ass_style.h"

#include "desktop/tessel/subtitles/color_utils.h"
#include "desktop/tessel/subtitles/font_catalog.h"
#include "desktop/tessel/subtitles/text_scanner.h"

namespace tessel {

namespace {

// Keeps an absent key apart from a key with an empty text.
std::optional<QString> valueOf(const QHash<QString, QString>& values, const char* key) {
    const auto it = values.constFind(QLatin1String(key));
    if (it == values.constEnd()) return std::nullopt;
    return *it;
}

std::optional<double> numberOf(const QHash<QString, QString>& values, const char* key) {
    const auto value = valueOf(values, key);
    return value ? parseNumberText(*value) : std::nullopt;
}

// ASS writes true as -1 (and some tools as 1): any non-zero number is true.
bool flagOf(const QHash<QString, QString>& values, const char* key) {
    // An absent or unreadable number is false, like 0.
    const auto number = numberOf(values, key);
    return number && *number != 0;
}

}  // namespace

ASSStyle ASSStyle::parseASSStyle(const QHash<QString, QString>& values) {
    ASSStyle style;
    TextAttributes& attrs = style.attrs;

    const auto fontName = valueOf(values, "Fontname");
    const auto fontSize = numberOf(values, "Fontsize");
    // Name and size are needed together: with either one absent the font stays unset and Angle is
    // not read.
    if (fontName && fontSize) {
        TextFont font = FontCatalog::font(*fontName, *fontSize);
        const auto angle = numberOf(values, "Angle");
        if (angle && *angle != 0) font.angle = *angle;
        attrs.font = font;
    }
    if (const auto primary = valueOf(values, "PrimaryColour")) attrs.foregroundColor = assColor(*primary);
    if (flagOf(values, "Bold")) attrs.fontWeight = 700;
    if (flagOf(values, "Italic")) attrs.italic = true;
    if (flagOf(values, "Underline")) attrs.underlineStyle = 1;
    if (flagOf(values, "StrikeOut")) attrs.strikethroughStyle = 1;

    // BorderStyle 1 is outline plus drop shadow; 3 (an opaque box) is not drawn.
    if (valueOf(values, "BorderStyle") == QStringLiteral("1")) {
        const auto outline = numberOf(values, "Outline");
        if (outline && *outline > 0) {
            // Outline 2 is stored as -2; without a positive outline OutlineColour is not read
            // either.
            attrs.strokeWidth = -*outline;
            if (const auto color = valueOf(values, "OutlineColour")) attrs.strokeColor = assColor(*color);
        }
        const auto back = valueOf(values, "BackColour");
        const auto shadow = numberOf(values, "Shadow");
        // Shadow 3 gives an offset of (3, 3) and a blur radius of 3; without BackColour there is
        // no shadow.
        if (back && shadow && *shadow > 0) {
            TextShadow textShadow;
            textShadow.offset = QPointF(*shadow, *shadow);
            textShadow.blurRadius = *shadow;
            textShadow.color = assColor(*back);
            attrs.shadow = textShadow;
        }
    }

    // The margins come after ass(), so a margin given in the map replaces whatever the position
    // holds by then; an absent one leaves it.
    style.textPosition.ass(valueOf(values, "Alignment"));
    if (const auto left = numberOf(values, "MarginL")) style.textPosition.leftMargin = *left;
    if (const auto right = numberOf(values, "MarginR")) style.textPosition.rightMargin = *right;
    if (const auto vertical = numberOf(values, "MarginV")) style.textPosition.verticalMargin = *vertical;
    return style;
}

}  // namespace tessel
