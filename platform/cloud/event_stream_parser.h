#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace platform {

// Reads a server-sent event stream ("event:" and "data:" lines, a blank line ends an event) from
// chunks that may split lines anywhere. A line, or an event's data, longer than its cap (kMaxSize
// unless given) ends the stream: the parser is then overflowed and takes nothing more until reset.
class EventStreamParser {
public:
    struct Event {
        QString name;  // "message" when the event named none
        QByteArray data;
    };
    static constexpr qsizetype kMaxSize = 8 * 1024 * 1024;

    explicit EventStreamParser(qsizetype maxSize = kMaxSize) : m_maxSize(maxSize) {}

    std::vector<Event> feed(const QByteArray& chunk);
    void reset();
    bool overflowed() const { return m_overflowed; }

private:
    // Takes one line without its end; false when the event's data grew past the cap.
    bool takeLine(QByteArrayView line, std::vector<Event>& events);
    std::vector<Event> overflow(std::vector<Event> events);

    qsizetype m_maxSize;
    QByteArray m_pending;
    QString m_name;
    QByteArray m_data;
    bool m_hasData = false;
    bool m_overflowed = false;
};

}  // namespace platform
