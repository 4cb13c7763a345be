#include "app/screens/payment/payment_screens.h"

#include "app/screens/payment/payment_helper.h"

namespace app {

void PaymentScreens::registerOpeners(QHash<QString, ScreenRegistry::Opener>& table) {
    // Arguments: "model" (CommonPaymentModel, or its fields as a map), "ignoreTestpass".
    table.insert(u"PaymentHelper.handlePurchase"_qs, &PaymentHelper::open);
}

}  // namespace app
