#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace app {

// The wait before an OTP may be sent again: 60 seconds counted down once a second. At each
// tick the count drops by one while it is above 0; the tick that finds it at 0 stops the timer
// and offers the resend.
class OtpCountdown : public QObject {
    Q_OBJECT

public:
    static constexpr int kSeconds = 60;

    explicit OtpCountdown(QObject* parent = nullptr);

    // (Re)starts at 60 seconds.
    void start();
    void stop() { m_timer.stop(); }
    // One second has passed.
    void tick();

    int remaining() const { return m_remaining; }
    bool showResend() const { return m_showResend; }
    bool isRunning() const { return m_running; }
    // "00:" and the remaining seconds as two digits.
    QString text() const;

    // Ticks come only from tick() calls, never from the timer: tests step the countdown
    // instead of waiting a minute.
    static void setManualTicks(bool manual);

Q_SIGNALS:
    void changed();

private:
    QTimer m_timer;
    int m_remaining = kSeconds;
    bool m_showResend = false;
    bool m_running = false;
};

}  // namespace app
