#include "app/screens/payment/payment_helper.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/blocs/checkout/checkout_bloc.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/testpass_payment_dialog.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

namespace payment_helper {

const QString kWhere = u"PaymentHelper"_qs;

// An item kind by its member name ("testSeries") or its wire code (7, "7").
PaymentItemType itemTypeOf(const QVariant& value) {
    bool isCode = false;
    const int code = value.toString().toInt(&isCode);
    if (isCode) return paymentItemTypeFromJson(code);
    const std::string name = "PaymentItemType." + value.toString().toStdString();
    for (int i = 0; i <= static_cast<int>(PaymentItemType::workshop); ++i)
        if (paymentItemTypeText(static_cast<PaymentItemType>(i)) == name)
            return static_cast<PaymentItemType>(i);
    throw std::invalid_argument("Unknown value: " + value.toString().toStdString());
}

QVariant firstOf(const QVariantMap& map, std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names)
        if (map.contains(QString::fromUtf16(name))) return map.value(QString::fromUtf16(name));
    return {};
}

std::optional<std::string> optionalText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString().toStdString();
}

// The test pass's price as a number; a text that is none ends the purchase attempt.
Money testPassPrice(const TestPassRemoteConfig& config) {
    const std::optional<Money> price = Money::parse(config.TEST_PASS_PRICE.value_or(""));
    if (!price)
        throw std::invalid_argument("The test pass has no valid price: " +
                                    config.TEST_PASS_PRICE.value_or("null"));
    return *price;
}

// The record an opener's arguments describe; none (the failure reported) when they describe none.
std::optional<CommonPaymentModel> reportedModelFromArgs(const QVariantMap& args) {
    try {
        return PaymentHelper::modelFromArgs(args);
    } catch (const std::exception& e) {
        platform::reportError(kWhere, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

}  // namespace payment_helper

using namespace payment_helper;

CommonPaymentModel PaymentHelper::modelFromArgs(const QVariantMap& args) {
    const QVariant given = args.value(u"model"_qs);
    if (given.canConvert<CommonPaymentModel>() && given.userType() == qMetaTypeId<CommonPaymentModel>())
        return given.value<CommonPaymentModel>();
    const QVariantMap fields = given.typeId() == QMetaType::QVariantMap ? given.toMap() : args;
    CommonPaymentModel model;
    model.itemId = fields.value(u"itemId"_qs).toString().toStdString();
    model.itemType = itemTypeOf(fields.value(u"itemType"_qs));
    model.title = fields.value(u"title"_qs).toString().toStdString();
    model.currency = optionalText(fields.value(u"currency"_qs));
    model.amount = fields.value(u"amount"_qs).toString().toStdString();
    model.image = optionalText(fields.value(u"image"_qs));
    model.kicker = fields.value(u"kicker"_qs).toString().toStdString();
    model.priceWithoutGst = optionalText(fields.value(u"priceWithoutGst"_qs));
    model.isStudyMaterialSelected = fields.value(u"isStudyMaterialSelected"_qs).toBool();
    model.isBookSelected = fields.value(u"isBookSelected"_qs).toBool();
    model.corbennyTeacherId =
        firstOf(fields, {u"corbennyTeacherId", u"teacherReference"}).toString().toStdString();
    model.isTestpassSelected = firstOf(fields, {u"isTestpassSelected", u"isTestpassAdded"}).toBool();
    model.testpassDirectPurchase =
        firstOf(fields, {u"testpassDirectPurchase", u"isTestpassDirectPurchase"}).toBool();
    model.vexelPrice = optionalText(fields.value(u"vexelPrice"_qs));
    model.testpassPrice =
        Money::parse(firstOf(fields, {u"testpassPrice", u"testpassGroupPrice"}).toString().toStdString())
            .value_or(Money());
    model.allowCouponInput = fields.value(u"allowCouponInput"_qs).toBool();
    return model;
}

void PaymentHelper::open(QWidget* context, const QVariantMap& args) {
    std::optional<CommonPaymentModel> model = reportedModelFromArgs(args);
    if (!model) return;
    PaymentHelper().handlePurchase(context, std::move(*model), args.value(u"ignoreTestpass"_qs).toBool());
}

void PaymentHelper::openIndividualPayment(QWidget* context, const QVariantMap& args) {
    std::optional<CommonPaymentModel> model = reportedModelFromArgs(args);
    if (!model) return;
    platform::fireAndForget(
        startIndividualPayment(context, std::move(*model), args.value(u"ignoreTestpass"_qs).toBool(),
                               storeNotesFromArgs(args.value(u"storeNotes"_qs)),
                               args.value(u"testpassDirectPurchase"_qs).toBool()),
        u"PaymentHelper.startIndividualPayment"_qs);
}

void PaymentHelper::handlePurchase(QWidget* context, CommonPaymentModel model, bool ignoreTestpass) {
    // The cart is off in this build (enableAddToCart): every purchase is paid on its own.
    platform::fireAndForget(startIndividualPayment(context, std::move(model), ignoreTestpass),
                            u"PaymentHelper.startIndividualPayment"_qs);
}

QCoro::Task<> PaymentHelper::startIndividualPayment(QPointer<QWidget> context, CommonPaymentModel model,
                                                    bool ignoreTestpass, PaymentAddress storeNotes,
                                                    bool testpassDirectPurchase) {
    ConfigurationHandle configuration;
    try {
        configuration = LocalRepo::getConfiguration();
    } catch (const std::exception&) {
        configuration = nullptr;
    }
    const bool forSale = LocalRepo::getCanPurchaseTestpass().value_or(false);
    if (!forSale || ignoreTestpass) {
        co_await _startPayment(context, std::move(model), std::move(storeNotes));
        co_return;
    }
    if (!configuration) {
        platform::reportError(kWhere,
                              u"The test pass is for sale but the institute's settings are not loaded"_qs);
        co_return;
    }
    co_await _handleTestPass(context, std::move(model), std::move(storeNotes), configuration->testPass,
                             testpassDirectPurchase);
}

QCoro::Task<> PaymentHelper::_handleTestPass(QPointer<QWidget> context, CommonPaymentModel model,
                                             PaymentAddress storeNotes, TestPassRemoteConfig testPassConfig,
                                             bool testpassDirectPurchase) {
    if (testpassDirectPurchase) {
        model.addTestpassForDirectPurchase();
        co_await _startPayment(context, std::move(model), std::move(storeNotes));
        co_return;
    }
    const bool mandatory = testPassConfig.TEST_PASS_MANDATORY.value_or("null") == "1";
    std::optional<Money> price;
    QString failure;
    try {
        price = testPassPrice(testPassConfig);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (mandatory) {
        if (!price) {
            platform::reportError(kWhere, failure);
            co_return;
        }
        model.addTestpassForGroupedPurchase(*price);
        co_await _startPayment(context, std::move(model), std::move(storeNotes));
        co_return;
    }
    const BottomSheetHelper::Builder builder = [testPassConfig](QWidget* sheet) -> QWidget* {
        return new TestpassPaymentDialog(testPassConfig, sheet);
    };
    BottomSheetHelper sheets;
    const QVariant choice = co_await sheets.showCustomBottomSheet(context, false, builder);
    // Dismissed without a button: no purchase.
    if (!context || !choice.isValid()) co_return;
    if (choice.toBool()) {
        if (!price) {
            platform::reportError(kWhere, failure);
            co_return;
        }
        model.addTestpassForGroupedPurchase(*price);
    }
    co_await _startPayment(context, std::move(model), std::move(storeNotes));
}

QCoro::Task<> PaymentHelper::_startPayment(QPointer<QWidget> context, CommonPaymentModel model,
                                           PaymentAddress storeNotes) {
    const BottomSheetHelper::Builder builder = [model = std::move(model),
                                                notes = std::move(storeNotes)](QWidget* sheet) -> QWidget* {
        return new IndividualPaymentDialog(model, notes, sheet);
    };
    BottomSheetHelper sheets;
    (void)co_await sheets.showCustomBottomSheet(context, true, builder);
}

}  // namespace app

namespace app {

QString PaymentHelper::getRazorpayKey() {
    if (const ConfigurationHandle configuration = LocalRepo::getConfiguration()) {
        const ConfigText& key = configuration->basic.RAZORPAY_KEY;
        if (key && !QString::fromStdString(*key).trimmed().isEmpty()) return QString::fromStdString(*key);
    }
    return FlavorConfig::instance().razorPayApi;
}

void PaymentHelper::cancelOrdersWithFailedPayment(QWidget* context, const QString& orderId) {
    platform::fireAndForget(
        CheckoutBloc::cancelOrdersWithFailedPayment(CatalogueSteps::network(context), orderId),
        payment_helper::kWhere);
}

}  // namespace app

namespace app {

PaymentAddress PaymentHelper::storeNotesFromArgs(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap)
        return PaymentAddress::parse(QJsonDocument(QJsonObject::fromVariantMap(value.toMap()))
                                         .toJson(QJsonDocument::Compact)
                                         .toStdString());
    const std::string text = value.toString().toStdString();
    if (text.empty()) return PaymentAddress::object();
    PaymentAddress notes = PaymentAddress::parse(text, nullptr, false);
    return notes.is_object() ? notes : PaymentAddress::object();
}

}  // namespace app
