#pragma once

#include "app/models/common_payment_model.h"
#include "app/models/payment_address.h"
#include "app/screens/routes/route.h"

namespace app {

// The checkout of `model`, with the delivery address of a store order; a free item is granted
// without a gateway.
struct CommonPaymentRoute {
    static constexpr QStringView name = u"CommonPayment";
    CommonPaymentModel model;
    PaymentAddress storeNotes = PaymentAddress::object();
    bool isFree = false;
};
QWidget* makeScreen(const CommonPaymentRoute& route);

}  // namespace app
