#pragma once

#include "desktop/tessel/subtitles/attributed_text.h"
#include "desktop/tessel/subtitles/text_position.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>

namespace tessel {

// One timed piece of subtitle text or picture. Parts are shared by reference (the model keeps the
// ones it shows), so they live in std::shared_ptr and their identity is the object; comparisons
// look at the times only.
class SubtitlePart {
public:
    // Trims spaces and tabs at both ends and drops every carriage return.
    SubtitlePart(double start, double end, const QString& string);
    SubtitlePart(double start, double end, std::optional<AttributedText> attributedString);

    double start = 0;
    double end = 0;
    QPointF origin;  // picture parts: top-left corner in the stream's pixel coordinates
    QImage image;    // null when the part has no picture
    std::optional<TextPosition> textPosition;  // none: the model's position applies

    const std::optional<AttributedText>& text() const { return m_text; }
    const void* id() const { return this; }

    QString description() const;

    // Against another part: "<" orders by start; "==" means the same start and end.
    bool operator<(const SubtitlePart& other) const { return start < other.start; }
    bool operator==(const SubtitlePart& other) const { return start == other.start && end == other.end; }
    // Against a time: "==" when the part covers it (both ends included), "<" when it has ended.
    bool operator==(double time) const { return start <= time && time <= end; }
    bool operator<(double time) const { return end < time; }

private:
    std::optional<AttributedText> m_text;
};

using SubtitlePartPtr = std::shared_ptr<SubtitlePart>;

}  // namespace tessel
