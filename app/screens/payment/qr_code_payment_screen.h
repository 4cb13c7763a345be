#pragma once

#include <QWidget>
#include <chrono>
#include <memory>

#include "app/base/timer_seam.h"
#include "app/blocs/payment/qr_code_payment_bloc.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QStackedLayout;

namespace app {

class ImageBuilder;

// Paying by scanning a QR code: the code's picture with a five-minute countdown, the status asked
// every five seconds once the picture is there. Paid leads on as every payment does; a failure
// or the end of the time closes the screen with its message. Leaving it, for whatever reason,
// stops both timers and drops the stored coupon. Route name "QRCodePaymentScreen".
class QRCodePaymentScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kSessionTime{300};
    static constexpr std::chrono::milliseconds kTick{1000};
    static constexpr std::chrono::milliseconds kPollInterval{5000};
    // A picture that has not come by then is given up.
    static constexpr std::chrono::milliseconds kImageTimeout{20000};
    static const QString kNoCode;
    static const QString kExpired;
    static const QString kPaid;

    QRCodePaymentScreen(CommonPaymentModel model, PaymentAddress storeNotes, QWidget* parent = nullptr);
    ~QRCodePaymentScreen() override;

    // "MM:SS" of what is left.
    static QString timeText(std::chrono::seconds remaining);

    QRCodePaymentBloc& bloc() const { return *m_bloc; }
    bool timersStarted() const { return m_timersStarted; }

private:
    void onState(const QRCodePaymentState& state);
    void showCode(const QRCodePaymentModel& code);
    void onPicture();
    void showNoCode();
    void startTimers();
    void stopTimers();
    void countdownTick();
    void leave(const QString& message);

    CommonPaymentModel m_model;
    std::shared_ptr<QRCodePaymentBloc> m_bloc;
    platform::Subscription m_subscription;
    TimerSeam m_countdown;
    TimerSeam m_poll;
    TimerSeam m_imageTimeout;
    std::chrono::seconds m_remaining = kSessionTime;
    QString m_qrCodeId;
    bool m_timersStarted = false;
    bool m_left = false;
    QStackedLayout* m_pages = nullptr;
    QStackedLayout* m_codeSlot = nullptr;
    ImageBuilder* m_picture = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_time = nullptr;
};

}  // namespace app
