/*
 * Holds a part's text in one of two forms: ready from the start, or an Unstyled cue that style()
 * turns into text and position at the first styleOnce(). The getters and applyFont() go through
 * styleOnce(), so their callers need not know which form it was.
 */
#include "desktop/tessel/subtitles/subtitle_part.h"

#include "desktop/tessel/subtitles/override_tag_styling.h"
#include "desktop/tessel/subtitles/text_scanner.h"

namespace tessel {

namespace {

QString trimmedPlainText(const QString& string) {
    qsizetype from = 0;
    qsizetype to = string.size();
    while (from < to && TextScanner::isWhitespace(string[from])) ++from;
    while (to > from && TextScanner::isWhitespace(string[to - 1])) --to;
    // For a string of blanks only, from has met to by now, so this gives an empty string.
    QString out = string.mid(from, to - from);
    out.remove(QChar(u'\r'));
    return out;
}

}  // namespace

SubtitlePart::SubtitlePart(double start, double end, const QString& string)
    : start(start), end(end), m_text(AttributedText(trimmedPlainText(string))) {}

SubtitlePart::SubtitlePart(double start, double end, std::optional<AttributedText> attributedString)
    : start(start), end(end), m_text(std::move(attributedString)) {}

SubtitlePart::SubtitlePart(double start, double end, Unstyled cue)
    : start(start), end(end), m_unstyled(std::move(cue)) {}

void SubtitlePart::style() const {
    // The cue's contents are moved out but m_unstyled stays engaged: styleOnce() tests it outside
    // call_once, so resetting it here would race with readers on other threads.
    Unstyled cue = std::move(*m_unstyled);
    m_text = OverrideTagStyling::build(cue.text, cue.position, cue.base);
    m_textPosition = cue.position;
}

void SubtitlePart::applyFont(const TextFont& font, std::optional<int> weight) {
    // Must come first: an unstyled cue has no m_text yet and would be left without the font.
    styleOnce();
    if (!m_text || !m_text->isMutable()) return;
    m_text->setFont(font);
    if (weight) m_text->setFontWeight(*weight);
}

QString SubtitlePart::description() const {
    return QStringLiteral("Subtile Group ==========\nstart: %1\nend:%2\ntext:%3")
        .arg(start)
        .arg(end)
        .arg(m_text ? m_text->description() : QStringLiteral("nil"));
}

}  // namespace tessel
