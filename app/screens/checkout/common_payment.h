#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/checkout/checkout_bloc.h"
#include "app/blocs/payment/payment_bloc.h"
#include "app/models/common_payment_model.h"
#include "app/models/sign_in_data.h"
#include "platform/payments/gateway_checkout.h"

class QLabel;
class QStackedLayout;

namespace app {

// Turns a payment model into a paid order: records the purchase, saves the delivery address when
// the item is delivered, creates the gateway order and opens the gateway's checkout. The order
// is paid only when the server says so (CheckoutBloc); then the after-payment screens follow.
// Free items are granted without a gateway. Route name "CommonPayment".
class CommonPayment : public QWidget {
    Q_OBJECT

public:
    CommonPayment(CommonPaymentModel model, PaymentAddress storeNotes, bool isFree,
                  QWidget* parent = nullptr);
    ~CommonPayment() override;

    // The options of the options-kind checkout, in the gateway's order. No "amount" goes beside
    // an order or a subscription: the gateway charges the server's order.
    static nlohmann::ordered_json checkoutOptions(const CommonPaymentModel& model,
                                                  const CreateOrderResponseModel& order,
                                                  const std::optional<QString>& addressId,
                                                  const std::optional<DiscountDataModel>& coupon,
                                                  const std::optional<SignInData>& user, const QString& key);
    // The notes that go with the order to the gateway, in their order.
    static nlohmann::ordered_json checkoutNotes(const CommonPaymentModel& model,
                                                const CreateOrderResponseModel& order,
                                                const std::optional<QString>& addressId,
                                                const std::optional<DiscountDataModel>& coupon);

    static const QString kConfirming;
    static const QString kConfirmingNote;
    static const QString kWaitingInBrowser;
    static const QString kStillOpen;
    static const QString kUnavailable;

private:
    void onPaymentState(const PaymentState& state);
    void onCheckoutState(const CheckoutState& state);
    void openCheckout(const CreateOrderResponseModel& order, const std::optional<QString>& addressId);
    void openCashfreeCheckout(const CreateOrderResponseModel& order);
    void onOutcome(const platform::CheckoutOutcome& outcome);
    void handlePaymentSuccess();
    // Leaves the checkout, then shows `message` (when not empty) over what is left.
    void close(const QString& text = {});
    void showWait(const QString& text, bool withCancel);
    QString orderKey() const;

    CommonPaymentModel m_model;
    PaymentAddress m_storeNotes;
    bool m_isFree = false;
    std::optional<DiscountDataModel> m_coupon;
    std::optional<SignInData> m_user;
    std::optional<CreateOrderResponseModel> m_order;
    bool m_sessionKind = false;
    bool m_cancelledHere = false;
    bool m_closing = false;
    std::shared_ptr<PaymentBloc> m_payment;
    std::shared_ptr<CheckoutBloc> m_checkoutBloc;
    platform::Subscription m_paymentSubscription;
    platform::Subscription m_checkoutSubscription;
    std::unique_ptr<platform::GatewayCheckout> m_checkout;
    QStackedLayout* m_stack = nullptr;
    QLabel* m_waitText = nullptr;
    QWidget* m_waitCancel = nullptr;
};

}  // namespace app
