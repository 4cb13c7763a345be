#include "app/screens/checkout/checkout_screens.h"

#include "app/screens/checkout/common_payment.h"
#include "app/screens/payment/payment_helper.h"

namespace app {
namespace {

QWidget* checkoutMakeCommonPayment(const QVariantMap& args) {
    return new CommonPayment(PaymentHelper::modelFromArgs(args),
                             PaymentHelper::storeNotesFromArgs(args.value(u"storeNotes"_qs)),
                             args.value(u"isFree"_qs, false).toBool());
}

}  // namespace

void CheckoutScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"CommonPayment"_qs, checkoutMakeCommonPayment);
}

}  // namespace app
