/*
 * Settles one checkout by the server's word on the order. verify() asks once when the payment page
 * ends and, if the answer is still open, hands over to a timer whose ticks run poll(); await()
 * goes straight to that timer. m_settled is the final latch: whichever path sets it first decides,
 * and answers arriving later are dropped. For that reason the flags are read again after each
 * status question.
 */
#include "app/blocs/checkout/checkout_bloc.h"

#include "app/api/linked_base_switch.h"
#include "app/api/network_helper.h"
#include "app/models/custom_response_model.h"
#include "app/models/payment_status_response_model.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"

namespace app {

CheckoutBloc::CheckoutBloc(NetworkHelper& network) : Bloc(CheckoutOpen{}), m_network(network) {
    // The static coroutines take the event by value, so their copy stays valid across awaits.
    on<VerifyCheckout>([this](const VerifyCheckout& e, Emit emit) { return verify(this, e, emit); });
    on<AwaitCheckout>([this](const AwaitCheckout& e, Emit emit) { return await(this, e, emit); });
    on<PollCheckout>([this](const PollCheckout&, Emit emit) { return poll(this, emit); });
    on<CancelCheckoutOrder>(
        [this](const CancelCheckoutOrder& e, Emit emit) { return cancel(this, e, emit); });
    on<CheckLater>([this](const CheckLater&, Emit emit) { checkLater(emit); });
}

void CheckoutBloc::completePaidOrder() {
    LocalRepo::clearDiscountModel();
    LocalRepo::remove(LocalRepoKeys::cart);
    LinkedBaseSwitch::restoreBaseUrl();
}

QCoro::Task<> CheckoutBloc::cancelOrdersWithFailedPayment(NetworkHelper& network, QString orderId) {
    try {
        co_await network.cancelOrder(std::move(orderId));
    } catch (...) {
        // The server lets unpaid orders lapse on its own; nothing the student can do about it.
    }
}

// Sorts the reply into three outcomes. A failed request is `open`, so a network error cannot
// cancel an order, whereas a reply without data counts as unpaid.
QCoro::Task<CheckoutBloc::Settled> CheckoutBloc::ask(QString orderKey) {
    std::optional<PaymentStatusResponseModel> reply;
    try {
        reply = co_await m_network.getPaymentStatus(std::move(orderKey));
    } catch (...) {
        co_return Settled::open;  // no answer says nothing about the payment
    }
    if (!reply->data) co_return Settled::unpaid;
    switch (reply->data->status) {
        case PaymentStatus::processed:
            co_return Settled::paid;
        case PaymentStatus::pending:
        case PaymentStatus::processing:
            co_return Settled::open;
        case PaymentStatus::cancelled:
        case PaymentStatus::error:
        case PaymentStatus::failed:
            break;
    }
    co_return Settled::unpaid;
}

QCoro::Task<> CheckoutBloc::verify(CheckoutBloc* self, VerifyCheckout event, Emit emit) {
    if (self->m_settled) co_return;
    // Ends a browser wait that may be running, including its timer, so a poll still in flight
    // finds the timer stopped and gives way.
    self->stopPolling();
    self->m_orderKey = event.orderKey;
    self->m_report = event.report;
    // A paid page is being confirmed from now on, however long the first question takes.
    if (event.report != CheckoutReport::failed) self->startDeadline();
    self->m_inFlight = true;
    const Settled settled = co_await self->ask(event.orderKey);
    self->m_inFlight = false;
    // The deadline may have passed during the question; the order is then already left pending and
    // this answer is ignored.
    if (self->m_settled || emit.isDone()) co_return;
    // Checked before the report, so a payment the server has counts even if the page reported a
    // failure.
    if (settled == Settled::paid) {
        self->stopPolling();
        self->m_settled = true;
        completePaidOrder();
        emit(CheckoutPaid{});
        co_return;
    }
    if (settled == Settled::open && event.report != CheckoutReport::failed) {
        emit(CheckoutConfirming{});
        // The deadline is not restarted: if the first question took 10 seconds, 50 of the 60
        // remain for polling.
        self->startPolling();
        co_return;
    }
    self->stopPolling();
    // A failure the server does not contradict, or an order it calls failed.
    self->m_settled = true;
    // A wallet order is reported unpaid without being cancelled on the server.
    const bool cancel = event.report != CheckoutReport::wallet;
    if (cancel) co_await cancelOrdersWithFailedPayment(self->m_network, event.orderKey);
    // The coupon goes but the cart stays, unlike in completePaidOrder().
    LocalRepo::clearDiscountModel();
    emit(CheckoutUnpaid{cancel});
}

QCoro::Task<> CheckoutBloc::await(CheckoutBloc* self, AwaitCheckout event, Emit emit) {
    if (self->m_settled) co_return;
    self->m_orderKey = event.orderKey;
    // Counts as a paid report, so poll() cancels the order if the server calls it unpaid. No
    // deadline is started here.
    self->m_report = CheckoutReport::paid;
    emit(CheckoutConfirming{true});
    self->startPolling();
    co_return;
}

QCoro::Task<> CheckoutBloc::poll(CheckoutBloc* self, Emit emit) {
    // A tick is skipped while a question is unanswered, and one queued before the timer stopped
    // does nothing. The timer being active is what marks a wait as going on.
    if (self->m_settled || self->m_inFlight || !self->m_timer.isActive()) co_return;
    self->m_inFlight = true;
    const Settled settled = co_await self->ask(self->m_orderKey);
    self->m_inFlight = false;
    // A verification that started meanwhile (Cancel in the browser wait) decides instead.
    if (self->m_settled || emit.isDone() || !self->m_timer.isActive()) co_return;
    // An `open` answer matches neither branch: the state stays and the next tick asks again.
    if (settled == Settled::paid) {
        self->stopPolling();
        self->m_settled = true;
        completePaidOrder();
        emit(CheckoutPaid{});
    } else if (settled == Settled::unpaid) {
        self->stopPolling();
        self->m_settled = true;
        const bool cancel = self->m_report != CheckoutReport::wallet;
        if (cancel) co_await cancelOrdersWithFailedPayment(self->m_network, self->m_orderKey);
        LocalRepo::clearDiscountModel();
        emit(CheckoutUnpaid{cancel});
    }
}

// Reached from the student's choice or the deadline. Coupon, cart and order are left untouched.
void CheckoutBloc::checkLater(Emit emit) {
    if (m_settled) return;
    stopPolling();
    m_settled = true;
    emit(CheckoutStillOpen{});
}

QCoro::Task<> CheckoutBloc::cancel(CheckoutBloc* self, CancelCheckoutOrder event, Emit emit) {
    self->stopPolling();
    // Set before the await, so a status answer still on its way is dropped.
    self->m_settled = true;
    co_await cancelOrdersWithFailedPayment(self->m_network, event.orderId);
    if (!emit.isDone()) emit(CheckoutUnpaid{true});
}

void CheckoutBloc::startPolling() {
    m_timer.startPeriodic(kPollInterval, [this] { add(PollCheckout{}); });
}

void CheckoutBloc::startDeadline() {
    m_deadline.startSingleShot(kConfirmWindow, [this] { add(CheckLater{}); });
}

// Stops the deadline as well as the ticks, so a path that should keep its time limit must not call
// this.
void CheckoutBloc::stopPolling() {
    m_timer.stop();
    m_deadline.stop();
}

}  // namespace app
