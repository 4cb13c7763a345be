#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace platform {

// Reads a server-sent event stream ("event:" and "data:" lines, a blank line ends an event) from
// chunks that may split lines anywhere.
class EventStreamParser {
public:
    struct Event {
        QString name;  // "message" when the event named none
        QByteArray data;
    };

    std::vector<Event> feed(const QByteArray& chunk);
    void reset();

private:
    QByteArray m_pending;
    QString m_name;
    QByteArray m_data;
    bool m_hasData = false;
};

}  // namespace platform
