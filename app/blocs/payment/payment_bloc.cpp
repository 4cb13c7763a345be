/*
 * Drives the checkout: coupons, credits, the address, orders, purchases and free enrolment, each
 * started by an event and answered with states. The handlers share little in memory; what one step
 * leaves for a later one goes through LocalRepo, as when an accepted coupon is stored under the
 * item's key and read back for the order. Most server steps emit Processing first and turn an
 * exception into a failure state, so listeners see an outcome and not an exception.
 */
#include "app/blocs/payment/payment_bloc.h"

#include <charconv>

#include "app/api/custom_exception.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/models/json_read.h"
#include "app/models/user_profile.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace payment_bloc {

// Switches travel in the request as the texts "1" and "0", not as JSON booleans.
const char* flag(bool on) { return on ? "1" : "0"; }

std::string text(const QString& value) { return value.toStdString(); }

// "{key: value, key: value}", as the coupon error shows the request.
QString mapText(const Json& fields) {
    QString out = u"{"_qs;
    bool first = true;
    // The ordered JSON type keeps the fields in the order they were added, and an object without
    // fields gives "{}".
    for (const auto& [key, value] : fields.items()) {
        if (!first) out += u", "_qs;
        first = false;
        out += QString::fromStdString(key) + u": "_qs + QString::fromStdString(json::textForm(value));
    }
    return out + u"}"_qs;
}

// The server's own message when it refused the request with one, else `fallback`.
QString refusalText(const FetchDataException& failure, const QString& fallback) {
    // The failure may come without an answer, without a body or with a body that is no object.
    // Each of these, like a missing, non-text or empty message, gives the fallback.
    if (!failure.answer() || !failure.answer()->body || !failure.answer()->body->is_object()) return fallback;
    const Json* message = json::member(*failure.answer()->body, "message");
    if (!message || !message->is_string() || message->get_ref<const std::string&>().empty()) return fallback;
    return QString::fromStdString(message->get<std::string>());
}

// A whole number of credits, as the profile stores it; anything else is refused.
std::int64_t wholeCredits(const std::string& textForm) {
    // The parser below skips no white space itself, so " 50 " has to be trimmed to be read as 50.
    const std::string trimmed = QString::fromStdString(textForm).trimmed().toStdString();
    std::int64_t value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [ptr, error] = std::from_chars(trimmed.data(), end, value);
    // Parsing stops at the first character that does not fit, so `ptr` must have reached the end:
    // "12.5" stops at the point and is refused. A number too large for 64 bits sets `error`.
    if (trimmed.empty() || error != std::errc() || ptr != end)
        throw std::invalid_argument("Invalid radix-10 number: " + textForm);
    return value;
}

}  // namespace payment_bloc

using namespace payment_bloc;

const QString PaymentBloc::transactionFailed = u"Transaction failed, Please try again"_qs;

PaymentBloc::PaymentBloc(NetworkHelper& network) : Bloc(PaymentInitial{}), m_network(network) {
    // The coroutine handlers are static and get the state machine as `self`. They take the event
    // by value, so their frame owns it across each suspension.
    on<CreatePurchase>([this](const CreatePurchase& e, Emit emit) { return createPurchase(this, e, emit); });
    // No server call is made here; Processing still goes first, for the reason given in
    // buyForFree.
    on<CreateCartOrder>([](const CreateCartOrder&, Emit emit) {
        emit(Processing{});
        emit(PaymentError{u"The cart checkout is not available"_qs});
    });
    on<CreateIndividualOrder>(
        [this](const CreateIndividualOrder& e, Emit emit) { return createIndividualOrder(this, e, emit); });
    on<ApplyDiscount>([this](const ApplyDiscount& e, Emit emit) { return applyDiscount(this, e, emit); });
    on<ShowDiscount>([](const ShowDiscount&, Emit emit) { emit(DiscountEnabled{}); });
    on<SavePaymentAddressDetails>([this](const SavePaymentAddressDetails& e, Emit emit) {
        return savePaymentAddressDetails(this, e, emit);
    });
    // Emits nothing itself: the states come from the ApplyDiscount event it may add.
    on<CheckPreAppliedCoupons>([this](const CheckPreAppliedCoupons& e, Emit) { checkPreAppliedCoupons(e); });
    on<BuyForFree>([this](const BuyForFree& e, Emit emit) { return buyForFree(this, e, emit); });
    on<ApplyCredits>([](const ApplyCredits& e, Emit emit) { applyCredits(e, emit); });
    on<RemoveCredits>([](const RemoveCredits&, Emit emit) {
        emit(Processing{});
        emit(CreditsRemoved{});
    });
}

// nullopt means the address was accepted. Otherwise the result is the text to show, with the
// general one standing in for an empty message.
std::optional<QString> PaymentBloc::addressRefusal(const SavePaymentAddressResponse& saved) {
    if (saved.status == 200) return std::nullopt;
    return saved.message.empty() ? transactionFailed : QString::fromStdString(saved.message);
}

// Type "a" and id "12" give "a:12". Saving and reading a coupon must both build the key here, or a
// stored coupon would not be found.
std::string PaymentBloc::couponItemKey(const QString& itemType, const QString& itemId) {
    return (itemType + u':' + itemId).toStdString();
}

// Uses the model's type code, so a coupon is found only if the ApplyDiscount event carried that
// same code as its item type.
std::string PaymentBloc::couponItemKey(const CommonPaymentModel& model) {
    return couponItemKey(QString::fromStdString(model.itemTypeCode()), QString::fromStdString(model.itemId));
}

std::optional<DiscountDataModel> PaymentBloc::storedCoupon(const CommonPaymentModel& model) {
    const std::optional<Json> stored = LocalRepo::getDiscountModel(couponItemKey(model));
    if (!stored) return std::nullopt;
    return DiscountDataModel::fromJson(*stored);
}

// Credits may lower the payment to 10 but no further. For an amount of 500, 120 credits leave 380,
// so all 120 are usable; 495 credits would leave 5, which is raised to 10, so 490 are usable. An
// amount below 10 gives a negative result (8 gives -2), so callers must treat zero and less as
// nothing usable.
Money PaymentBloc::getUsableCredits(Money amount) {
    const std::optional<UserProfile> profile = LocalRepo::getStoredUserProfileData();
    std::string stored = profile ? profile->referCredits : std::string();
    // A missing profile and a blank entry both count as no credits; wholeCredits would throw on an
    // empty text.
    if (QString::fromStdString(stored).trimmed().isEmpty()) stored = "0";
    const Money credits = Money::whole(wholeCredits(stored));
    Money remainder = amount - credits;
    if (remainder < Money::whole(10)) remainder = Money::whole(10);
    return amount - remainder;
}

QCoro::Task<> PaymentBloc::createPurchase(PaymentBloc* self, CreatePurchase event, Emit emit) {
    emit(Processing{});
    try {
        const CommonPaymentModel& model = event.model;
        NetworkHelper::Params body{{"userid", LocalRepo::getUserId()},
                                   {"itemid", model.itemId},
                                   {"transactionid", text(event.transactionId)},
                                   {"itemtype", model.itemTypeCode()},
                                   {"amount", model.amount},
                                   {"is_studymaterial_selected", flag(model.isStudyMaterialSelected)},
                                   {"is_book_selected", flag(model.isBookSelected)},
                                   {"pricing_plan_id", model.pricingPlanId()},
                                   {"corbenny_teacher_id", model.corbennyTeacherId}};
        // The reply is not used: returning without an exception means the purchase was recorded.
        co_await self->m_network.postPurchase(std::move(body));
        emit(PurchaseCreated{});
    } catch (...) {
        emit(PaymentError{platform::currentExceptionText()});
    }
}

// Builds the order from the event's model, the coupon stored for the item and the institute's
// settings. Some optional values are left out of the request when absent, others are sent with a
// default.
QCoro::Task<> PaymentBloc::createIndividualOrder(PaymentBloc* self, CreateIndividualOrder event, Emit emit) {
    emit(Processing{});
    try {
        const CommonPaymentModel& model = event.model;
        const std::string installments = model.installmentNumbers();
        const std::optional<std::string> testpassMandatory = LocalRepo::isTestpassMandatory();
        const std::optional<DiscountDataModel> coupon = storedCoupon(model);
        const ConfigurationHandle configuration = LocalRepo::getConfiguration();
        // The gateway's name is read from the settings below, so the handle is checked before it
        // is used. The throw is caught in this method and ends as a PaymentError.
        if (!configuration) throw std::runtime_error("The institute's settings are not loaded yet");

        NetworkHelper::Params body = NetworkHelper::Params::object();
        body["gatewayType"] = paymentGatewayName(configuration->basic.PAYMENT_GATEWAY);
        body["currency"] = model.currency.value_or("INR");
        // Without credits the field is left out altogether, as is the address id further down.
        if (model.referCredits) body["refer_credits"] = *model.referCredits;
        body["userid"] = LocalRepo::getUserId();
        body["itemid"] = model.itemId;
        body["itemtype"] = model.itemTypeCode();
        // This field is sent even when no coupon is stored, then as an empty text.
        body["coupon_code"] = coupon ? json::textForm(json::valueOrNull(coupon->couponCode)) : std::string();
        if (event.addressId) body["address_id"] = text(*event.addressId);
        body["is_studymaterial_selected"] = flag(model.isStudyMaterialSelected);
        body["is_book_selected"] = flag(model.isBookSelected);
        body["upsell_items"] = model.upsellIds();
        body["installment_no"] = installments;
        body["pricing_plan_id"] = model.pricingPlanId();
        body["corbenny_teacher_id"] = model.corbennyTeacherId;
        body["is_extended"] = flag(model.isExtended);
        body["is_testpass_selected"] = flag(model.isTestpassSelected);
        body["test_pass_mandatory"] = testpassMandatory.value_or("0");
        // One flag decides both whether the plan's id is added and what createOrder is told, so
        // the two cannot disagree.
        const bool subscription = model.subscriptionPlan.has_value();
        if (subscription) body["subscription_plan_id"] = model.subscriptionPlan->rzpPlanId.value_or("null");

        CreateOrderResponseModel order = co_await self->m_network.createOrder(std::move(body), subscription);
        // The address id goes back with the order, so the listener has it without looking it up.
        emit(IndividualOrderCreated{std::move(order), event.addressId});
    } catch (...) {
        emit(PaymentError{platform::currentExceptionText()});
    }
}

QCoro::Task<> PaymentBloc::applyDiscount(PaymentBloc* self, ApplyDiscount event, Emit emit) {
    emit(Processing{});
    // The code is trimmed and upper-cased before sending, so " save10 " and "SAVE10" make the same
    // request.
    NetworkHelper::Params query{{"coupon_code", text(event.couponCode.trimmed().toUpper())},
                                {"user_id", LocalRepo::getUserId()},
                                {"item_type", text(event.itemType)},
                                {"item_id", text(event.itemId)}};
    if (!event.pricingPlanId.isEmpty()) query["pricing_plan_id"] = text(event.pricingPlanId);
    if (!event.installmentNumbers.isEmpty()) query["installment_no"] = text(event.installmentNumbers);
    // Built outside the try block, so that the last catch can quote the request.
    const QString request = mapText(query);
    try {
        DiscountDataModel coupon = co_await self->m_network.applyDiscount(query);
        // Stored only once the server has accepted the code. createIndividualOrder reads it back
        // through storedCoupon, and toJson must run before the coupon is moved into the state.
        LocalRepo::setDiscountModel(couponItemKey(event.itemType, event.itemId), coupon.toJson());
        emit(DiscountApplied{std::move(coupon)});
    } catch (const CustomException& refused) {
        // This exception's own text is shown alone; any other failure also quotes the request that
        // was sent.
        emit(DiscountFailed{refused.text()});
    } catch (...) {
        emit(DiscountError{u"Request : => "_qs + request + u"\n Response : \n =>"_qs +
                           platform::currentExceptionText()});
    }
}

// Takes the coupon put aside for the item, if there is one, and submits it as if it had been
// entered.
void PaymentBloc::checkPreAppliedCoupons(const CheckPreAppliedCoupons& event) {
    const std::string itemId = text(event.itemId);
    const std::optional<Json> stored = LocalRepo::getAppliedCoupon(itemId);
    if (!stored) return;
    // Used once: the course page stores it again when the student picks it again.
    LocalRepo::clearAppliedCoupon(itemId);
    // `stored` is a local value, so clearing the entry does not affect it. If it is no object or
    // has no code, an empty code is submitted and the outcome is left to applyDiscount.
    const Json* code = stored->is_object() ? json::member(*stored, "coupon_code") : nullptr;
    // Adding an event, rather than calling the handler, gives this coupon the same requests,
    // storing and states as any other.
    add(ApplyDiscount{QString::fromStdString(code ? json::textForm(*code) : std::string()), event.itemType,
                      event.itemId, event.pricingPlanId, event.installmentNumbers});
}

// Emits no Processing state, unlike the other server steps: the first state is already the result.
QCoro::Task<> PaymentBloc::savePaymentAddressDetails(PaymentBloc* self, SavePaymentAddressDetails event,
                                                     Emit emit) {
    try {
        SavePaymentAddressResponse saved = co_await self->m_network.savePaymentAddress(event.address);
        // A refusal must reach the checkout, which otherwise waits for good.
        if (const auto refused = addressRefusal(saved)) {
            emit(PaymentError{*refused});
            co_return;
        }
        emit(PaymentAddressSaved{std::move(saved)});
    } catch (...) {
        emit(PaymentError{platform::currentExceptionText()});
    }
}

QCoro::Task<> PaymentBloc::buyForFree(PaymentBloc* self, BuyForFree event, Emit emit) {
    // Processing first, so that a second attempt after a refusal is answered too (an equal state
    // is not emitted again).
    emit(Processing{});
    // A reference into `event`, which the coroutine frame owns, so it stays valid across the
    // awaits.
    const CommonPaymentModel& model = event.model;
    // Filled by the paths that do not return early and emitted once at the end.
    QString failure;
    try {
        QString addressId;
        // Only a store item with a filled-in address has one saved first. Otherwise `addressId`
        // stays empty and the request goes out without an address.
        if (model.itemType == PaymentItemType::store && event.address.is_object() && !event.address.empty()) {
            const SavePaymentAddressResponse saved =
                co_await self->m_network.savePaymentAddress(event.address);
            // A refused address ends the attempt here, before the enrolment is requested.
            if (const auto refused = addressRefusal(saved)) {
                emit(PaymentError{*refused});
                co_return;
            }
            // The `data` of the saved address is the number that identifies it in the next
            // request.
            addressId = QString::number(saved.data);
        }
        const QString couponCode =
            event.coupon ? QString::fromStdString(json::textForm(json::valueOrNull(event.coupon->couponCode)))
                         : QString();
        const bool accepted = co_await self->m_network.buyCourseForFree(
            QString::fromStdString(model.itemId), QString::fromStdString(model.itemTypeCode()), addressId,
            couponCode, QString::fromStdString(model.pricingPlanId()));
        if (accepted) {
            emit(PaymentSuccess{});
            co_return;
        }
        // A plain "not accepted" brings no message along, so the general text is used.
        failure = transactionFailed;
    } catch (const FetchDataException& refused) {
        // The server prices the request again; its refusal says why.
        failure = refusalText(refused, transactionFailed);
    } catch (...) {
        failure = transactionFailed;
    }
    emit(PaymentError{failure});
}

void PaymentBloc::applyCredits(const ApplyCredits& event, Emit emit) {
    emit(Processing{});
    try {
        const Money usable = getUsableCredits(event.amount);
        // Covers negative results as well as zero: with an amount of 10 or less, nothing can be
        // taken off.
        if (usable <= Money()) {
            emit(InsufficientCredits{});
            return;
        }
        // The first value is what is left to pay, the second what the credits cover: 500 with 120
        // usable gives 380 and 120.
        emit(CreditsApplied{event.amount - usable, usable});
    } catch (...) {
        emit(PaymentError{platform::currentExceptionText()});
    }
}

}  // namespace app
