#pragma once

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <utility>

namespace platform {

// Waits for a reply to finish, to be deleted unfinished (its network manager deletes the replies
// it still holds) or to time out. A deleted reply resumes its request too, from the event loop
// rather than inside the deletion: otherwise the request, and the transaction or state machine
// waiting on it, would stay suspended for good. After the wait, a null reply means it was deleted.
class ReplyEnd {
public:
    ReplyEnd(QNetworkReply* reply, std::chrono::milliseconds timeout) : m_reply(reply) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(timeout);
    }
    ReplyEnd(const ReplyEnd&) = delete;
    ReplyEnd& operator=(const ReplyEnd&) = delete;

    // What is awaited: a handle on this wait, which stays in the waiting frame.
    struct Awaiter {
        ReplyEnd* end;
        bool await_ready() const noexcept { return !end->m_reply || end->m_reply->isFinished(); }
        void await_suspend(std::coroutine_handle<> waiting) { end->suspend(waiting); }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }

private:
    void suspend(std::coroutine_handle<> waiting) {
        m_waiting = waiting;
        QObject::connect(m_reply, &QNetworkReply::finished, &m_timer, [this] { resume(); });
        QObject::connect(m_reply, &QObject::destroyed, &m_timer, [this] { m_timer.start(0); });
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { resume(); });
        m_timer.start();
    }
    void resume() {
        if (!m_waiting) return;
        m_timer.stop();
        std::exchange(m_waiting, nullptr).resume();
    }

    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    std::coroutine_handle<> m_waiting;
};

}  // namespace platform
