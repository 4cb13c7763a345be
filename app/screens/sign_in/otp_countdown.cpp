/*
 * Counts seconds down with a QTimer and emits changed() after each start and each counted tick, so
 * that listeners read text() and showResend() again.
 */
#include "app/screens/sign_in/otp_countdown.h"

namespace app {

namespace {
bool manualTicks = false;
}

void OtpCountdown::setManualTicks(bool manual) { manualTicks = manual; }

OtpCountdown::OtpCountdown(QObject* parent) : QObject(parent) {
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &OtpCountdown::tick);
}

void OtpCountdown::start() {
    m_remaining = kSeconds;
    m_running = true;
    if (!manualTicks) m_timer.start();
    Q_EMIT changed();
}

void OtpCountdown::tick() {
    if (!m_running) return;
    // From 60, sixty ticks bring the count to 0 with the timer still running; the sixty-first ends
    // it and offers the resend.
    if (m_remaining != 0) {
        m_showResend = false;
        --m_remaining;
    } else {
        m_timer.stop();
        m_running = false;
        m_showResend = true;
    }
    Q_EMIT changed();
}

QString OtpCountdown::text() const {
    return u"00:"_qs + QStringLiteral("%1").arg(m_remaining, 2, 10, QChar(u'0'));
}

}  // namespace app
