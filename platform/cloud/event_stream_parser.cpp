#include "platform/cloud/event_stream_parser.h"

namespace platform {

void EventStreamParser::reset() {
    m_pending.clear();
    m_name.clear();
    m_data.clear();
    m_hasData = false;
    m_overflowed = false;
}

// Each byte is searched for a line end once: what is pending from earlier chunks holds none, so
// only the new chunk is searched, and whole lines are read where they lie in it.
std::vector<EventStreamParser::Event> EventStreamParser::feed(const QByteArray& chunk) {
    std::vector<Event> events;
    if (m_overflowed) return events;
    QByteArrayView rest(chunk);
    if (!m_pending.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        if (end < 0) {
            if (m_pending.size() + rest.size() > m_maxSize) return overflow(std::move(events));
            m_pending += chunk;
            return events;
        }
        if (m_pending.size() + end > m_maxSize) return overflow(std::move(events));
        m_pending.append(rest.first(end));
        const bool fits = takeLine(m_pending, events);
        m_pending.clear();
        if (!fits) return overflow(std::move(events));
        rest = rest.sliced(end + 1);
    }
    for (qsizetype end = rest.indexOf('\n'); end >= 0; end = rest.indexOf('\n')) {
        if (end > m_maxSize || !takeLine(rest.first(end), events)) return overflow(std::move(events));
        rest = rest.sliced(end + 1);
    }
    // The rest of a line still coming in.
    if (rest.size() > m_maxSize) return overflow(std::move(events));
    m_pending = rest.toByteArray();
    return events;
}

bool EventStreamParser::takeLine(QByteArrayView line, std::vector<Event>& events) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) {
        if (m_hasData || !m_name.isEmpty())
            events.push_back({m_name.isEmpty() ? QStringLiteral("message") : m_name, std::move(m_data)});
        m_name.clear();
        m_data.clear();
        m_hasData = false;
        return true;
    }
    if (line.startsWith(':')) return true;  // a comment
    const qsizetype colon = line.indexOf(':');
    const QByteArrayView field = colon < 0 ? line : line.first(colon);
    QByteArrayView value = colon < 0 ? QByteArrayView() : line.sliced(colon + 1);
    if (value.startsWith(' ')) value = value.sliced(1);
    if (field == "event") {
        m_name = QString::fromUtf8(value);
    } else if (field == "data") {
        if (m_hasData) m_data += '\n';
        m_data += value;
        m_hasData = true;
        if (m_data.size() > m_maxSize) return false;
    }
    return true;
}

// The events complete before the long line still count.
std::vector<EventStreamParser::Event> EventStreamParser::overflow(std::vector<Event> events) {
    reset();
    m_overflowed = true;
    return events;
}

}  // namespace platform
