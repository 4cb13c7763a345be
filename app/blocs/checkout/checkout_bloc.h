#pragma once

#include <chrono>
#include <optional>
#include <variant>

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/base/timer_seam.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// What the gateway's page said. None of it is believed: the server's status of the order
// decides.
enum class CheckoutReport { paid, failed, wallet };

// The page ended: ask the server about `orderKey` (the order id, else the subscription id).
struct VerifyCheckout {
    QString orderKey;
    CheckoutReport report = CheckoutReport::paid;
    bool operator==(const VerifyCheckout&) const = default;
};
// The payment goes on outside the app (the system browser): wait on the server's status with
// no time limit until it is paid or has failed.
struct AwaitCheckout {
    QString orderKey;
    bool operator==(const AwaitCheckout&) const = default;
};
// The next status question of a wait (from the state machine's own timer).
struct PollCheckout {
    bool operator==(const PollCheckout&) const = default;
};
// The order will not be paid here: cancel it on the server (a failure is dropped).
struct CancelCheckoutOrder {
    QString orderId;
    bool operator==(const CancelCheckoutOrder&) const = default;
};
// The student stops waiting (or the wait's time is up): the order stays as the server has it,
// pending, neither cancelled nor counted as paid.
struct CheckLater {
    bool operator==(const CheckLater&) const = default;
};
using CheckoutEvent =
    std::variant<VerifyCheckout, AwaitCheckout, PollCheckout, CancelCheckoutOrder, CheckLater>;

struct CheckoutOpen {
    bool operator==(const CheckoutOpen&) const = default;
};
// The server has not settled the payment yet; it is asked again every few seconds.
struct CheckoutConfirming {
    bool inBrowser = false;
    bool operator==(const CheckoutConfirming&) const = default;
};
// The server confirmed the payment; the stored coupon and cart are gone and the home API base
// is back.
struct CheckoutPaid {
    bool operator==(const CheckoutPaid&) const = default;
};
// The order is not paid; `cancelled` when it was cancelled on the server.
struct CheckoutUnpaid {
    bool cancelled = false;
    bool operator==(const CheckoutUnpaid&) const = default;
};
// Still unsettled when the wait ended: neither cancelled nor shown as paid.
struct CheckoutStillOpen {
    bool operator==(const CheckoutStillOpen&) const = default;
};
using CheckoutState =
    std::variant<CheckoutOpen, CheckoutConfirming, CheckoutPaid, CheckoutUnpaid, CheckoutStillOpen>;

// The end of one checkout: whatever the page reported, the order counts as paid only when the
// server says so. A paid report, a wallet and a return from the hosted page are confirmed by
// polling while the server calls the payment pending; a failure or a closed window is
// cancelled unless the server already has the payment. A paid report or a wallet is confirmed
// for at most `kConfirmWindow`, however long the server takes to answer; then, or when the
// student chooses to check later, the order is left pending. One per checkout screen.
class CheckoutBloc : public platform::Bloc<CheckoutEvent, CheckoutState> {
public:
    static constexpr std::chrono::milliseconds kPollInterval{3000};
    static constexpr std::chrono::milliseconds kConfirmWindow{60000};

    // `network` must outlive the state machine.
    explicit CheckoutBloc(NetworkHelper& network);

    // The data side of a confirmed payment, for every way of paying: the stored coupon and the
    // cart go, and the API base returns to the home institute.
    static void completePaidOrder();
    // Cancels `orderId` on the server; every failure is dropped.
    static QCoro::Task<> cancelOrdersWithFailedPayment(NetworkHelper& network, QString orderId);

private:
    enum class Settled { paid, unpaid, open };
    static QCoro::Task<> verify(CheckoutBloc* self, VerifyCheckout event, Emit emit);
    static QCoro::Task<> await(CheckoutBloc* self, AwaitCheckout event, Emit emit);
    static QCoro::Task<> poll(CheckoutBloc* self, Emit emit);
    static QCoro::Task<> cancel(CheckoutBloc* self, CancelCheckoutOrder event, Emit emit);
    void checkLater(Emit emit);
    // The server's word on the order; a failed question counts as `open`.
    QCoro::Task<Settled> ask(QString orderKey);
    void startPolling();
    // The wait's end, from now: the order is then left pending whatever is in flight.
    void startDeadline();
    void stopPolling();

    NetworkHelper& m_network;
    TimerSeam m_timer;
    TimerSeam m_deadline;
    QString m_orderKey;
    CheckoutReport m_report = CheckoutReport::paid;
    bool m_inFlight = false;
    bool m_settled = false;
};

}  // namespace app
