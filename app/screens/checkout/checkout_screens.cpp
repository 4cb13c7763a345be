#include "app/screens/checkout/checkout_screens.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "app/screens/checkout/common_payment.h"
#include "app/screens/payment/payment_helper.h"

namespace app {
namespace {

PaymentAddress checkoutStoreNotesOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap)
        return PaymentAddress::parse(QJsonDocument(QJsonObject::fromVariantMap(value.toMap()))
                                         .toJson(QJsonDocument::Compact)
                                         .toStdString());
    const std::string text = value.toString().toStdString();
    if (text.empty()) return PaymentAddress::object();
    PaymentAddress notes = PaymentAddress::parse(text, nullptr, false);
    return notes.is_object() ? notes : PaymentAddress::object();
}

QWidget* checkoutMakeCommonPayment(const QVariantMap& args) {
    return new CommonPayment(PaymentHelper::modelFromArgs(args),
                             checkoutStoreNotesOf(args.value(u"storeNotes"_qs)),
                             args.value(u"isFree"_qs, false).toBool());
}

}  // namespace

void CheckoutScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"CommonPayment"_qs, checkoutMakeCommonPayment);
}

}  // namespace app
