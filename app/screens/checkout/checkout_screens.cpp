/*
 * Builds the payment screen from its route's model, notes and free flag.
 */
#include "app/screens/checkout/common_payment.h"
#include "app/screens/routes/checkout_routes.h"

namespace app {

QWidget* makeScreen(const CommonPaymentRoute& route) {
    return new CommonPayment(route.model, route.storeNotes, route.isFree);
}

}  // namespace app
