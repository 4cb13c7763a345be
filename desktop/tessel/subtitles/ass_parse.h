#pragma once

#include "desktop/tessel/subtitles/ass_style.h"
#include "desktop/tessel/subtitles/ts_parse_protocol.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace tessel {

// Advanced SubStation Alpha (and SSA of the same layout). Accepting a text reads the script info,
// the styles and the event format; each event line is then one part. One instance reads one file:
// styles and the event format never carry over to another file. The embedded-stream decoder
// keeps its own instance and feeds it event lines without "Dialogue" and times.
class AssParse : public TSParseProtocol {
public:
    bool canParse(TextScanner& scanner) override;
    SubtitlePartPtr parsePart(TextScanner& scanner) override;

    const QHash<QString, ASSStyle>& styleMap() const { return m_styleMap; }
    const QStringList& eventKeys() const { return m_eventKeys; }
    float playResX() const { return m_playResX; }
    float playResY() const { return m_playResY; }

private:
    // The event fields a part is made of, found by their keys in the event format.
    enum class Field { start, end, style, marginL, marginR, marginV, text };
    static constexpr size_t kFieldCount = 7;
    static constexpr const char16_t* kFieldNames[kFieldCount] = {u"Start",   u"End",     u"Style", u"MarginL",
                                                                 u"MarginR", u"MarginV", u"Text"};

    QHash<QString, ASSStyle> m_styleMap;
    QStringList m_eventKeys{QStringLiteral("Layer"),   QStringLiteral("Start"),   QStringLiteral("End"),
                            QStringLiteral("Style"),   QStringLiteral("Name"),    QStringLiteral("MarginL"),
                            QStringLiteral("MarginR"), QStringLiteral("MarginV"), QStringLiteral("Effect"),
                            QStringLiteral("Text")};
    // Each field's place in the event format (-1: absent), found once per format.
    bool m_fieldsIndexed = false;
    std::array<qsizetype, kFieldCount> m_fieldIndex{};
    // One event line's fields, as views into the scanned text; reused from line to line.
    std::vector<std::optional<QStringView>> m_values;
    QString m_styleKey;  // the style's name, looked up without a new string per line
    float m_playResX = 0;
    float m_playResY = 0;
};

}  // namespace tessel
