#pragma once

#include "desktop/tessel/subtitles/text_attributes.h"
#include "desktop/tessel/subtitles/text_position.h"

#include <QHash>
#include <QString>

namespace tessel {

// One "Style:" line of an ASS header: the attributes and the position its events start from.
struct ASSStyle {
    TextAttributes attrs;
    TextPosition textPosition;

    // The style of a map from style field names ("Fontname", "Bold", ...) to value texts.
    static ASSStyle parseASSStyle(const QHash<QString, QString>& values);

    bool operator==(const ASSStyle&) const = default;
};

}  // namespace tessel
