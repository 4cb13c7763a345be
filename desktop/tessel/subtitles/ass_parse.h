#pragma once

#include "desktop/tessel/subtitles/ass_style.h"
#include "desktop/tessel/subtitles/ts_parse_protocol.h"

#include <QHash>
#include <QStringList>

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
    QHash<QString, ASSStyle> m_styleMap;
    QStringList m_eventKeys{QStringLiteral("Layer"),   QStringLiteral("Start"),   QStringLiteral("End"),
                            QStringLiteral("Style"),   QStringLiteral("Name"),    QStringLiteral("MarginL"),
                            QStringLiteral("MarginR"), QStringLiteral("MarginV"), QStringLiteral("Effect"),
                            QStringLiteral("Text")};
    float m_playResX = 0;
    float m_playResY = 0;
};

}  // namespace tessel
