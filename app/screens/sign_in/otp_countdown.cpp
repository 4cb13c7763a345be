#include "app/screens/sign_in/otp_countdown.h"

namespace app {

namespace {
bool manualTicks = false;
}

void OtpCountdown::setManualTicks(bool manual) { manualTicks = manual; }

OtpCountdown::OtpCountdown(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &OtpCountdown::tick);
}

void OtpCountdown::start() {
    remaining_ = kSeconds;
    running_ = true;
    if (!manualTicks) timer_.start();
    Q_EMIT changed();
}

void OtpCountdown::tick() {
    if (!running_) return;
    if (remaining_ != 0) {
        showResend_ = false;
        --remaining_;
    } else {
        timer_.stop();
        running_ = false;
        showResend_ = true;
    }
    Q_EMIT changed();
}

QString OtpCountdown::text() const { return u"00:"_qs + QStringLiteral("%1").arg(remaining_, 2, 10, QChar(u'0')); }

}  // namespace app
