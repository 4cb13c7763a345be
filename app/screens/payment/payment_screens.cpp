#include "app/screens/payment/payment_screens.h"

#include "app/screens/payment/my_purchases.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/payment/qr_code_payment_screen.h"
#include "app/screens/payment/refer_and_earn_screen.h"
#include "app/screens/payment/test_purchase_card.h"

namespace app {

void PaymentScreens::registerInto(QHash<QString, Factory>& table) {
    // Arguments: "model" (CommonPaymentModel, or its fields) and "storeNotes" (the delivery address).
    table.insert(u"QRCodePaymentScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        return new QRCodePaymentScreen(PaymentHelper::modelFromArgs(args),
                                       PaymentHelper::storeNotesFromArgs(args.value(u"storeNotes"_qs)));
    });
    table.insert(u"MyPurchases"_qs, [](const QVariantMap& args) -> QWidget* {
        return new MyPurchases(args.value(u"title"_qs, u"Invoices"_qs).toString());
    });
    table.insert(u"CertificateScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        return new CertificateScreen(args.value(u"url"_qs).toString());
    });
    table.insert(u"ReferAndEarnScreen"_qs,
                 [](const QVariantMap&) -> QWidget* { return new ReferAndEarnScreen; });
    // The purchase card above a series' subjective tests. Argument: "series" (a TestSeriesData).
    table.insert(u"TestPurchaseCard"_qs, [](const QVariantMap& args) -> QWidget* {
        return new TestPurchaseCard(args.value(u"series"_qs).value<TestSeriesData>());
    });
}

void PaymentScreens::registerOpeners(QHash<QString, ScreenRegistry::Opener>& table) {
    // Arguments: "model" (CommonPaymentModel, or its fields as a map), "ignoreTestpass".
    table.insert(u"PaymentHelper.handlePurchase"_qs, &PaymentHelper::open);
    // The same, and "storeNotes" and "testpassDirectPurchase".
    table.insert(u"PaymentHelper.startIndividualPayment"_qs, &PaymentHelper::openIndividualPayment);
}

}  // namespace app
