#include "platform/cloud/event_stream_parser.h"

namespace platform {

void EventStreamParser::reset() {
    pending_.clear();
    name_.clear();
    data_.clear();
    hasData_ = false;
}

std::vector<EventStreamParser::Event> EventStreamParser::feed(const QByteArray& chunk) {
    std::vector<Event> events;
    pending_ += chunk;
    qsizetype start = 0;
    while (true) {
        qsizetype end = pending_.indexOf('\n', start);
        if (end < 0) break;
        QByteArray line = pending_.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) {
            if (hasData_ || !name_.isEmpty()) {
                events.push_back({name_.isEmpty() ? QStringLiteral("message") : name_, data_});
            }
            name_.clear();
            data_.clear();
            hasData_ = false;
            continue;
        }
        if (line.startsWith(':')) continue;  // a comment
        qsizetype colon = line.indexOf(':');
        QByteArray field = colon < 0 ? line : line.left(colon);
        QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
        if (value.startsWith(' ')) value.remove(0, 1);
        if (field == "event") {
            name_ = QString::fromUtf8(value);
        } else if (field == "data") {
            if (hasData_) data_ += '\n';
            data_ += value;
            hasData_ = true;
        }
    }
    pending_.remove(0, start);
    return events;
}

}  // namespace platform
