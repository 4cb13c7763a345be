/*
 * Connects the payment routes with what they open. The makeScreen() overloads, chosen by the
 * route's type, build a screen without a parent, so the caller takes over its ownership; the
 * openRoute() overloads start a payment flow and return no widget.
 */
#include "app/screens/payment/my_purchases.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/payment/qr_code_payment_screen.h"
#include "app/screens/payment/refer_and_earn_screen.h"
#include "app/screens/payment/test_purchase_card.h"
#include "app/screens/routes/payment_routes.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

QWidget* makeScreen(const QRCodePaymentRoute& route) {
    return new QRCodePaymentScreen(route.model, route.storeNotes);
}

QWidget* makeScreen(const MyPurchasesRoute& route) { return new MyPurchases(route.title); }

QWidget* makeScreen(const CertificateRoute& route) { return new CertificateScreen(route.url); }

QWidget* makeScreen(const ReferAndEarnRoute&) { return new ReferAndEarnScreen; }

QWidget* makeScreen(const TestPurchaseCardRoute& route) { return new TestPurchaseCard(route.series); }

// The temporary helper is gone when this statement ends. That is fine because the flow it starts
// is a static coroutine with its own copy of the model.
void openRoute(QWidget* context, const HandlePurchaseRoute& route) {
    PaymentHelper().handlePurchase(context, route.model, route.ignoreTestpass);
}

void openRoute(QWidget* context, const IndividualPaymentRoute& route) {
    platform::fireAndForget(
        PaymentHelper::startIndividualPayment(context, route.model, route.ignoreTestpass, route.storeNotes,
                                              route.testpassDirectPurchase),
        IndividualPaymentRoute::name.toString());
}

}  // namespace app
