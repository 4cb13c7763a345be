#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "app/blocs/payment/payment_bloc.h"
#include "app/models/common_payment_model.h"

namespace app {

struct TestPassRemoteConfig;

// The one way into payment for every item: adds the institute's test pass when it is for sale
// (at once when compulsory, else offered), then opens the payment sheet. Holds no state: make one
// per purchase.
class PaymentHelper {
public:
    void handlePurchase(QWidget* context, CommonPaymentModel model, bool ignoreTestpass = false);
    // The steps run without the helper: callers need not keep it alive while a sheet is open.
    static QCoro::Task<> startIndividualPayment(QPointer<QWidget> context, CommonPaymentModel model,
                                                bool ignoreTestpass = false,
                                                PaymentAddress storeNotes = PaymentAddress::object(),
                                                bool testpassDirectPurchase = false);

    // The options checkout's key: the stored configuration's "RAZORPAY_KEY" when not blank, else
    // the deployment's setting. Never logged.
    static QString getRazorpayKey();
    // Cancels an order whose payment failed; a failure is dropped.
    static void cancelOrdersWithFailedPayment(QWidget* context, const QString& orderId);

private:
    static QCoro::Task<> _handleTestPass(QPointer<QWidget> context, CommonPaymentModel model,
                                         PaymentAddress storeNotes, TestPassRemoteConfig testPassConfig,
                                         bool testpassDirectPurchase);
    static QCoro::Task<> _startPayment(QPointer<QWidget> context, CommonPaymentModel model,
                                       PaymentAddress storeNotes);
};

}  // namespace app
