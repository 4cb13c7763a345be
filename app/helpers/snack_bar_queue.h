#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <deque>

namespace platform {
class SnackBarHost;
}

namespace app {

// The screen's messages in the order they were asked for: a message waits until the one on show
// has had its time, instead of replacing it. One queue per snack-bar host, living with it.
class SnackBarQueue : public QObject {
    Q_OBJECT

public:
    static SnackBarQueue* of(platform::SnackBarHost* host);

    void enqueue(const QString& text, std::chrono::milliseconds duration);
    // Messages waiting behind the one on show.
    std::size_t pending() const { return m_pending.size(); }

private:
    explicit SnackBarQueue(platform::SnackBarHost* host);
    void showNext();

    struct Message {
        QString text;
        std::chrono::milliseconds duration;
    };
    platform::SnackBarHost* m_host;
    std::deque<Message> m_pending;
};

}  // namespace app
