/*
 * Decides whether a purchase includes the test pass and then opens the payment sheet.
 * startIndividualPayment() sends the item straight to _startPayment() when the pass isn't for sale
 * or is to be ignored; otherwise _handleTestPass() first adds the pass, offers it or ends the
 * attempt. The model is passed by value and moved from step to step, so each coroutine owns what
 * it needs while suspended. Two separate helpers choose the payment key and cancel an order after
 * a failed payment.
 */
#include "app/screens/payment/payment_helper.h"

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

// The test pass's price as a number; a text that is none ends the purchase attempt.
Money testPassPrice(const TestPassRemoteConfig& config) {
    const std::optional<Money> price = Money::parse(config.TEST_PASS_PRICE.value_or(""));
    // The exception's text names an absent price as "null", so a report can tell it from a price
    // that is present but empty.
    if (!price)
        throw std::invalid_argument("The test pass has no valid price: " +
                                    config.TEST_PASS_PRICE.value_or("null"));
    return *price;
}

}  // namespace payment_helper

using namespace payment_helper;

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
        // Settings that can't be read don't stop the purchase here, since an item sold without the
        // test pass doesn't need them. They become a condition only further down, once the pass is
        // known to be involved.
        configuration = LocalRepo::getConfiguration();
    } catch (const std::exception&) {
        configuration = nullptr;
    }
    // An unknown answer counts as not for sale, which leads to payment for the item alone.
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
    // The direct case needs neither the configured price nor the offer, so it comes before both.
    if (testpassDirectPurchase) {
        model.addTestpassForDirectPurchase();
        co_await _startPayment(context, std::move(model), std::move(storeNotes));
        co_return;
    }
    // Only the exact text "1" makes the pass compulsory; a missing value becomes "null" and so
    // leads to the offer.
    const bool mandatory = testPassConfig.TEST_PASS_MANDATORY.value_or("null") == "1";
    // A bad price is kept in failure and not reported yet: when the pass is merely offered and the
    // student declines it, the item can still be paid for without that price.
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
    // The sheet has three outcomes: true adds the pass at its configured price, false goes on with
    // the item alone, and an invalid value has already ended the attempt above.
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
    // The model and notes move into the builder, which stays in this coroutine's frame until the
    // sheet has been awaited. Its captures are const, so the dialog can't take them away from the
    // builder.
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
    // The context serves only to find the network, before the request starts, and the caller
    // doesn't wait for the outcome.
    platform::fireAndForget(
        CheckoutBloc::cancelOrdersWithFailedPayment(CatalogueSteps::network(context), orderId),
        payment_helper::kWhere);
}

}  // namespace app
