#pragma once

#include "desktop/tessel/subtitles/attributed_text.h"
#include "desktop/tessel/subtitles/text_position.h"

#include "desktop/tessel/subtitles/text_attributes.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

namespace tessel {

// One timed piece of subtitle text or picture. Parts are shared by reference (the model keeps the
// ones it shows), so they live in std::shared_ptr and their identity is the object; comparisons
// look at the times only.
class SubtitlePart {
public:
    // A cue whose override blocks are styled when its text or position is first asked for: a
    // file of many styled cues loads without styling the ones never shown.
    struct Unstyled {
        QString text;
        TextPosition position;  // the cue's style's, with the cue's margins
        std::optional<TextAttributes> base;
    };

    // Trims spaces and tabs at both ends and drops every carriage return.
    SubtitlePart(double start, double end, const QString& string);
    SubtitlePart(double start, double end, std::optional<AttributedText> attributedString);
    SubtitlePart(double start, double end, Unstyled cue);
    SubtitlePart(const SubtitlePart&) = delete;
    SubtitlePart& operator=(const SubtitlePart&) = delete;

    double start = 0;
    double end = 0;
    QPointF origin;  // picture parts: top-left corner in the stream's pixel coordinates
    QImage image;    // null when the part has no picture

    // Any thread.
    const std::optional<AttributedText>& text() const {
        styleOnce();
        return m_text;
    }
    // None: the model's position applies.
    const std::optional<TextPosition>& textPosition() const {
        styleOnce();
        return m_textPosition;
    }
    const void* id() const { return this; }

    // Re-fonts a mutable text (with a weight, when given); a fixed text stays as it is. The
    // model's thread, once the part is handed out.
    void applyFont(const TextFont& font, std::optional<int> weight);

    QString description() const;

    // Against another part: "<" orders by start; "==" means the same start and end.
    bool operator<(const SubtitlePart& other) const { return start < other.start; }
    bool operator==(const SubtitlePart& other) const { return start == other.start && end == other.end; }
    // Against a time: "==" when the part covers it (both ends included), "<" when it has ended.
    bool operator==(double time) const { return start <= time && time <= end; }
    bool operator<(double time) const { return end < time; }

private:
    void styleOnce() const {
        if (m_unstyled) std::call_once(m_styled, [this] { style(); });
    }
    void style() const;

    mutable std::optional<Unstyled> m_unstyled;
    mutable std::once_flag m_styled;
    mutable std::optional<AttributedText> m_text;
    mutable std::optional<TextPosition> m_textPosition;
};

using SubtitlePartPtr = std::shared_ptr<SubtitlePart>;

}  // namespace tessel
