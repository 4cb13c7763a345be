#pragma once

#include <QHash>
#include <QString>

#include "app/screens/screen_registry.h"

namespace app {

// The payment screens and helpers under their registered names.
class PaymentScreens {
public:
    using Factory = ScreenRegistry::Factory;

    // "QRCodePaymentScreen", "MyPurchases", "CertificateScreen", "ReferAndEarnScreen",
    // "TestPurchaseCard".
    static void registerInto(QHash<QString, Factory>& table);
    // "PaymentHelper.handlePurchase", "PaymentHelper.startIndividualPayment".
    static void registerOpeners(QHash<QString, ScreenRegistry::Opener>& table);
};

}  // namespace app
