/*
 * Keeps styled text as runs under two rules: no run is empty, and neighbouring runs differ in
 * their attributes. The constructor, the other append and the changes over the whole text go
 * through the append for a single run, which upholds both. Equal content with equal styling
 * therefore has one form, so runs can be compared directly.
 */
#include "desktop/tessel/subtitles/attributed_text.h"

namespace tessel {

AttributedText::AttributedText(QString text, TextAttributes attributes, bool isMutable)
    : m_mutable(isMutable) {
    append(text, attributes);
}

QString AttributedText::string() const {
    // A single run's string is shared, not copied, thanks to QString's implicit sharing.
    if (m_runs.size() == 1) return m_runs.front().text;
    QString out;
    out.reserve(length());
    for (const Run& run : m_runs) out += run.text;
    return out;
}

qsizetype AttributedText::length() const {
    qsizetype n = 0;
    for (const Run& run : m_runs) n += run.text.size();
    return n;
}

void AttributedText::append(const QString& text, const TextAttributes& attributes) {
    if (text.isEmpty()) return;
    if (!m_runs.empty() && m_runs.back().attributes == attributes) {
        m_runs.back().text += text;
        return;
    }
    m_runs.push_back({text, attributes});
}

void AttributedText::append(const AttributedText& other) {
    for (const Run& run : other.m_runs) append(run.text, run.attributes);
}

void AttributedText::setFont(const TextFont& font) {
    setOverAll([&](TextAttributes& attributes) { attributes.font = font; });
}

void AttributedText::setFontWeight(int weight) {
    setOverAll([&](TextAttributes& attributes) { attributes.fontWeight = weight; });
}

void AttributedText::setOverAll(const std::function<void(TextAttributes&)>& change) {
    std::vector<Run> runs;
    // The runs are taken out and appended again because a change can make neighbours equal: runs
    // that differ only in weights 400 and 700 become one after setFontWeight(700).
    runs.swap(m_runs);
    for (Run& run : runs) {
        change(run.attributes);
        append(run.text, run.attributes);
    }
}

QString AttributedText::description() const {
    QString out;
    for (const Run& run : m_runs) {
        out += run.text;
        out += u"{";
        // Font and foreground colour are the only attributes written; a run without either shows
        // as its text followed by {}.
        if (run.attributes.font)
            out += QStringLiteral("font %1 %2;")
                       .arg(run.attributes.font->isSystemFont() ? QStringLiteral("system")
                                                                : run.attributes.font->family)
                       .arg(run.attributes.font->pixelSize);
        if (run.attributes.foregroundColor)
            out += QStringLiteral("colour %1;").arg(run.attributes.foregroundColor->name(QColor::HexArgb));
        out += u"}";
    }
    return out;
}

}  // namespace tessel
