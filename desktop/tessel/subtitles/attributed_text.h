#pragma once

#include "desktop/tessel/subtitles/text_attributes.h"

#include <QString>
#include <functional>
#include <vector>

namespace tessel {

// Styled subtitle text: runs of text, each with its attributes, which the player view paints
// (stroke, shadow and rotation included). Texts made by the styling are mutable, so that the model
// may re-font them; a plain text made from a string is not.
class AttributedText {
public:
    struct Run {
        QString text;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    AttributedText() = default;
    explicit AttributedText(QString text, TextAttributes attributes = {}, bool isMutable = false);

    const std::vector<Run>& runs() const { return m_runs; }
    QString string() const;
    qsizetype length() const;
    bool isEmpty() const { return m_runs.empty(); }
    bool isMutable() const { return m_mutable; }
    void setMutable(bool isMutable) { m_mutable = isMutable; }

    // Appends a run; runs without text are dropped, and a run that carries the same attributes as
    // the last one joins it.
    void append(const QString& text, const TextAttributes& attributes);
    void append(const AttributedText& other);
    // Sets the font over the whole text.
    void setFont(const TextFont& font);
    // Sets the weight (100..900) over the whole text.
    void setFontWeight(int weight);

    // For logs.
    QString description() const;

    bool operator==(const AttributedText&) const = default;

private:
    // Changes the attributes of every run, joining runs that come out alike.
    void setOverAll(const std::function<void(TextAttributes&)>& change);

    std::vector<Run> m_runs;
    bool m_mutable = false;
};

}  // namespace tessel
