#pragma once

#include <optional>
#include <string>
#include <variant>

#include <QString>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "app/api/create_order_response_model.h"
#include "app/models/common_payment_model.h"
#include "app/models/discount_data_model.h"
#include "app/models/money.h"
#include "app/models/payment_address.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct CreatePurchase {
    CommonPaymentModel model;
    QString transactionId;
    bool operator==(const CreatePurchase&) const = default;
};
// The cart's checkout, which this build does not offer.
struct CreateCartOrder {
    bool operator==(const CreateCartOrder&) const = default;
};
struct CreateIndividualOrder {
    CommonPaymentModel model;
    std::optional<QString> addressId;
    bool operator==(const CreateIndividualOrder&) const = default;
};
struct ApplyDiscount {
    QString couponCode;
    QString itemType;
    QString itemId;
    QString pricingPlanId;       // empty: none
    QString installmentNumbers;  // empty: none
    bool operator==(const ApplyDiscount&) const = default;
};
struct ShowDiscount {
    bool show = true;
    bool operator==(const ShowDiscount&) const = default;
};
struct SavePaymentAddressDetails {
    PaymentAddress address;
    bool operator==(const SavePaymentAddressDetails&) const = default;
};
struct CheckPreAppliedCoupons {
    QString itemType;
    QString itemId;
    QString pricingPlanId;
    QString installmentNumbers;
    bool operator==(const CheckPreAppliedCoupons&) const = default;
};
struct BuyForFree {
    CommonPaymentModel model;
    std::optional<DiscountDataModel> coupon;
    PaymentAddress address = PaymentAddress::object();
    bool operator==(const BuyForFree&) const = default;
};
struct ApplyCredits {
    Money amount;
    bool operator==(const ApplyCredits&) const = default;
};
struct RemoveCredits {
    bool operator==(const RemoveCredits&) const = default;
};
using PaymentEvent =
    std::variant<CreatePurchase, CreateCartOrder, CreateIndividualOrder, ApplyDiscount, ShowDiscount,
                 SavePaymentAddressDetails, CheckPreAppliedCoupons, BuyForFree, ApplyCredits, RemoveCredits>;

struct PaymentInitial {
    bool operator==(const PaymentInitial&) const = default;
};
struct Processing {
    bool operator==(const Processing&) const = default;
};
struct PurchaseCreated {
    bool operator==(const PurchaseCreated&) const = default;
};
struct IndividualOrderCreated {
    CreateOrderResponseModel order;
    std::optional<QString> addressId;
    bool operator==(const IndividualOrderCreated&) const = default;
};
struct PaymentAddressSaved {
    SavePaymentAddressResponse response;
    bool operator==(const PaymentAddressSaved&) const = default;
};
struct DiscountEnabled {
    bool operator==(const DiscountEnabled&) const = default;
};
struct DiscountApplied {
    DiscountDataModel coupon;
    bool operator==(const DiscountApplied&) const = default;
};
// The server refused the coupon.
struct DiscountFailed {
    QString message;
    bool operator==(const DiscountFailed&) const = default;
};
// The coupon could not be checked.
struct DiscountError {
    QString message;
    bool operator==(const DiscountError&) const = default;
};
struct PaymentSuccess {
    bool operator==(const PaymentSuccess&) const = default;
};
struct PaymentError {
    QString message;
    bool operator==(const PaymentError&) const = default;
};
struct InsufficientCredits {
    bool operator==(const InsufficientCredits&) const = default;
};
struct CreditsApplied {
    Money amountLeft;
    Money creditsUsed;
    bool operator==(const CreditsApplied&) const = default;
};
struct CreditsRemoved {
    bool operator==(const CreditsRemoved&) const = default;
};
using PaymentState =
    std::variant<PaymentInitial, Processing, PurchaseCreated, IndividualOrderCreated, PaymentAddressSaved,
                 DiscountEnabled, DiscountApplied, DiscountFailed, DiscountError, PaymentSuccess,
                 PaymentError, InsufficientCredits, CreditsApplied, CreditsRemoved>;

// The payment of one item, for the sheet or the checkout that creates it (never shared): the
// purchase record, the gateway order, coupons, the delivery address, free purchases and credits.
class PaymentBloc : public platform::Bloc<PaymentEvent, PaymentState> {
public:
    // `network` must outlive the state machine.
    explicit PaymentBloc(NetworkHelper& network);

    // The item a stored coupon belongs to: its type code and id.
    static std::string couponItemKey(const QString& itemType, const QString& itemId);
    static std::string couponItemKey(const CommonPaymentModel& model);
    // The coupon applied to this item, if one is stored for it.
    static std::optional<DiscountDataModel> storedCoupon(const CommonPaymentModel& model);

    // The part of the student's refer credits usable against `amount`: at least 10 of the amount
    // always stays payable. Fails when the stored credits are no whole number.
    static Money getUsableCredits(Money amount);

    static const QString transactionFailed;
    // Why the server refused to keep a delivery address (its status is not 200): its own message,
    // else `transactionFailed`. Nothing for an address it kept.
    static std::optional<QString> addressRefusal(const SavePaymentAddressResponse& saved);

private:
    static QCoro::Task<> createPurchase(PaymentBloc* self, CreatePurchase event, Emit emit);
    static QCoro::Task<> createIndividualOrder(PaymentBloc* self, CreateIndividualOrder event, Emit emit);
    static QCoro::Task<> applyDiscount(PaymentBloc* self, ApplyDiscount event, Emit emit);
    static QCoro::Task<> savePaymentAddressDetails(PaymentBloc* self, SavePaymentAddressDetails event,
                                                   Emit emit);
    static QCoro::Task<> buyForFree(PaymentBloc* self, BuyForFree event, Emit emit);
    void checkPreAppliedCoupons(const CheckPreAppliedCoupons& event);
    static void applyCredits(const ApplyCredits& event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
