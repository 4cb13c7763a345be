#include "platform/cloud/event_stream_parser.h"

namespace platform {

void EventStreamParser::reset() {
    m_pending.clear();
    m_name.clear();
    m_data.clear();
    m_hasData = false;
    m_overflowed = false;
}

std::vector<EventStreamParser::Event> EventStreamParser::feed(const QByteArray& chunk) {
    std::vector<Event> events;
    if (m_overflowed) return events;
    m_pending += chunk;
    qsizetype start = 0;
    while (true) {
        qsizetype end = m_pending.indexOf('\n', start);
        if (end < 0) break;
        if (end - start > m_maxSize) return overflow(std::move(events));
        QByteArray line = m_pending.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) {
            if (m_hasData || !m_name.isEmpty()) {
                events.push_back({m_name.isEmpty() ? QStringLiteral("message") : m_name, m_data});
            }
            m_name.clear();
            m_data.clear();
            m_hasData = false;
            continue;
        }
        if (line.startsWith(':')) continue;  // a comment
        qsizetype colon = line.indexOf(':');
        QByteArray field = colon < 0 ? line : line.left(colon);
        QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
        if (value.startsWith(' ')) value.remove(0, 1);
        if (field == "event") {
            m_name = QString::fromUtf8(value);
        } else if (field == "data") {
            if (m_hasData) m_data += '\n';
            m_data += value;
            m_hasData = true;
            if (m_data.size() > m_maxSize) return overflow(std::move(events));
        }
    }
    m_pending.remove(0, start);
    // The rest of a line still coming in.
    if (m_pending.size() > m_maxSize) return overflow(std::move(events));
    return events;
}

// The events complete before the long line still count.
std::vector<EventStreamParser::Event> EventStreamParser::overflow(std::vector<Event> events) {
    reset();
    m_overflowed = true;
    return events;
}

}  // namespace platform
