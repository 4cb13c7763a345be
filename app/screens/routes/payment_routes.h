#pragma once

#include <QString>

#include "app/models/common_payment_model.h"
#include "app/models/payment_address.h"
#include "app/models/test_series_data.h"
#include "app/screens/routes/route.h"

namespace app {

struct QRCodePaymentRoute {
    static constexpr QStringView name = u"QRCodePaymentScreen";
    CommonPaymentModel model;
    PaymentAddress storeNotes = PaymentAddress::object();
};
QWidget* makeScreen(const QRCodePaymentRoute& route);

struct MyPurchasesRoute {
    static constexpr QStringView name = u"MyPurchases";
    QString title = u"Invoices"_qs;
};
QWidget* makeScreen(const MyPurchasesRoute& route);

// A purchase's certificate, by its deciphered link.
struct CertificateRoute {
    static constexpr QStringView name = u"CertificateScreen";
    QString url;
};
QWidget* makeScreen(const CertificateRoute& route);

struct ReferAndEarnRoute {
    static constexpr QStringView name = u"ReferAndEarnScreen";
};
QWidget* makeScreen(const ReferAndEarnRoute& route);

// The purchase card above a series' subjective tests.
struct TestPurchaseCardRoute {
    static constexpr QStringView name = u"TestPurchaseCard";
    TestSeriesData series;
};
QWidget* makeScreen(const TestPurchaseCardRoute& route);

// The one way into payment for every item: the test pass offered or added first, then the sheet.
struct HandlePurchaseRoute {
    static constexpr QStringView name = u"PaymentHelper.handlePurchase";
    CommonPaymentModel model;
    bool ignoreTestpass = false;
};
void openRoute(QWidget* context, const HandlePurchaseRoute& route);

// The same with a delivery address, or for the test pass itself (`testpassDirectPurchase`).
struct IndividualPaymentRoute {
    static constexpr QStringView name = u"PaymentHelper.startIndividualPayment";
    CommonPaymentModel model;
    bool ignoreTestpass = false;
    PaymentAddress storeNotes = PaymentAddress::object();
    bool testpassDirectPurchase = false;
};
void openRoute(QWidget* context, const IndividualPaymentRoute& route);

}  // namespace app
