/*
 * Takes a QR code payment from creation to its end: it saves a delivery address if one was given,
 * asks the server for a code, then asks on each check event whether that code was paid. The code's
 * id is kept between events, so later checks and the time-over event work on the same payment.
 * Three flags steer the checks: one marks the payment as ended, one marks a question still
 * unanswered, and one remembers that time ran out. Once ended, no further check is sent. The end
 * is a success, a time-over or an error.
 */
#include "app/blocs/payment/qr_code_payment_bloc.h"

#include "app/api/api_end_points.h"
#include "app/api/create_order_response_model.h"
#include "app/api/network_helper.h"
#include "app/blocs/checkout/checkout_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace qr_code_payment {

// The flags travel as the texts "1" and "0", not as JSON booleans.
const char* flag(bool on) { return on ? "1" : "0"; }

QRCodePaymentModel readCreated(const Json& body) {
    return QRCodePaymentModel::fromJson(json::requireObject(body, "data"));
}

bool readPaid(const Json& body) { return json::requireBool(body, "data"); }

}  // namespace qr_code_payment

QRCodePaymentBloc::QRCodePaymentBloc(NetworkHelper& network)
    : Bloc(QRCodePaymentInitialState{}), m_network(network) {
    on<CreateQRPaymentEvent>(
        [this](const CreateQRPaymentEvent& e, Emit emit) { return create(this, e, emit); });
    on<CheckQRPaymentPaymentEvent>([this](const CheckQRPaymentPaymentEvent& e, Emit emit) -> QCoro::Task<> {
        // A blank id keeps the one already stored by create or an earlier check.
        if (!e.qrCodeId.trimmed().isEmpty()) m_qrCodeId = e.qrCodeId;
        return check(this, emit);
    });
    on<QRPaymentTimeOverEvent>([this](const QRPaymentTimeOverEvent&, Emit emit) -> QCoro::Task<> {
        // Set before check runs, since check reads it both at its start and after its answer. If a
        // question is already open, that answer sees the flag and ends the payment.
        m_timeOver = true;
        return check(this, emit);
    });
}

// Builds the order twice over: the body itself and the notes nested in it, which repeat much of it
// and add the address and base URL. A value changed in one usually has to change in the other.
Json QRCodePaymentBloc::requestBody(const CommonPaymentModel& model, const QString& addressId) {
    const FlavorConfig& flavor = FlavorConfig::instance();
    const std::string testpassMandatory = LocalRepo::isTestpassMandatory().value_or("0");
    const std::optional<DiscountDataModel> coupon = PaymentBloc::storedCoupon(model);
    // A coupon code that is missing or not a string is sent as empty text.
    const std::string couponCode = coupon && coupon->couponCode && coupon->couponCode->is_string()
                                       ? coupon->couponCode->get<std::string>()
                                       : std::string();
    // Only bases the app itself holds go with the payment.
    QString base = flavor.alternateBaseUrl;
    // A set alternate URL wins over both others; only without it does a test pass choice pick the
    // alias.
    if (base.isEmpty())
        base =
            model.testpassDirectPurchase || model.isTestpassSelected ? flavor.baseUrlAlias : flavor.baseUrl;
    const std::string userId = LocalRepo::getUserId();

    Json notes = Json::object();
    notes["address_id"] = addressId.toStdString();
    notes["base_url"] = base.toStdString();
    notes["user_id"] = userId;
    // A number here but text in the body: type code "5" gives 5 in the notes and "5" below. stoll
    // throws on a code that does not start with a number, which create reports as an error.
    notes["item_type"] = std::stoll(model.itemTypeCode());
    notes["item_id"] = model.itemId;
    notes["amount"] = model.amount;
    notes["is_studymaterial_selected"] = qr_code_payment::flag(model.isStudyMaterialSelected);
    notes["is_book_selected"] = qr_code_payment::flag(model.isBookSelected);
    notes["upsell_items"] = model.upsellIds();
    notes["installment_no"] = model.installmentNumbers();
    notes["pricing_plan_id"] = model.pricingPlanId("-1");
    notes["is_testpass_selected"] = qr_code_payment::flag(model.isTestpassSelected);
    notes["test_pass_mandatory"] = testpassMandatory;
    notes["coupon_code"] = couponCode;
    if (model.referCredits) notes["refer_credits"] = *model.referCredits;

    Json body = Json::object();
    body["currency"] = model.currency.value_or("INR");
    body["userid"] = userId;
    body["itemid"] = model.itemId;
    body["itemtype"] = model.itemTypeCode();
    body["coupon_code"] = couponCode;
    body["amount"] = model.amount;
    body["is_studymaterial_selected"] = qr_code_payment::flag(model.isStudyMaterialSelected);
    body["is_book_selected"] = qr_code_payment::flag(model.isBookSelected);
    body["upsell_items"] = model.upsellIds();
    body["installment_no"] = model.installmentNumbers();
    body["pricing_plan_id"] = model.pricingPlanId("-1");
    body["corbenny_teacher_id"] = model.corbennyTeacherId;
    body["is_extended"] = qr_code_payment::flag(model.isExtended);
    body["is_testpass_selected"] = qr_code_payment::flag(model.isTestpassSelected);
    body["test_pass_mandatory"] = testpassMandatory;
    // Without a plan the key is left out; a plan without an id sends empty text.
    if (model.subscriptionPlan) body["subscription_plan_id"] = model.subscriptionPlan->rzpPlanId.value_or("");
    if (model.referCredits) body["refer_credits"] = *model.referCredits;
    body["notes"] = std::move(notes);
    return body;
}

QCoro::Task<> QRCodePaymentBloc::create(QRCodePaymentBloc* self, CreateQRPaymentEvent event, Emit emit) {
    emit(QRCodePaymentLoadingState{});
    try {
        QString addressId;
        // Without address details nothing is saved and address_id goes out as empty text.
        if (event.storeNotes.is_object() && !event.storeNotes.empty()) {
            const SavePaymentAddressResponse saved =
                co_await self->m_network.savePaymentAddress(std::move(event.storeNotes));
            // A refused address makes no order: the code would go out for an address of "0".
            if (const auto refused = PaymentBloc::addressRefusal(saved)) {
                // Marking the payment as finished keeps later ticks from asking about it.
                if (!emit.isDone()) {
                    self->m_finished = true;
                    emit(QRCodePaymentErrorState{*refused});
                }
                co_return;
            }
            addressId = QString::number(saved.data);
        }
        Json body = requestBody(event.paymentModel, addressId);
        QRCodePaymentModel created = co_await self->m_network.fetch(
            ApiEndPoints::createQRPayment, std::move(body), &qr_code_payment::readCreated);
        if (emit.isDone()) co_return;
        // Copied before the next line moves `created` away. From here on a check event with a
        // blank id has a code to ask about.
        self->m_qrCodeId = QString::fromStdString(created.id);
        emit(QRCodePaymentCreatedState{std::move(created)});
    } catch (...) {
        if (!emit.isDone()) {
            self->m_finished = true;
            emit(QRCodePaymentErrorState{platform::currentExceptionText()});
        }
    }
}

QCoro::Task<> QRCodePaymentBloc::check(QRCodePaymentBloc* self, Emit emit) {
    // One question at a time: a tick (or the time-over) that comes while one is unanswered waits
    // for that answer.
    if (self->m_finished || self->m_checking || self->m_qrCodeId.trimmed().isEmpty()) {
        // Time ran out with no code to ask about, so the payment ends without a request. With a
        // question open, the end is left to its answer.
        if (self->m_timeOver && !self->m_finished && !self->m_checking) {
            self->m_finished = true;
            emit(QRCodePaymentTimeOver{});
        }
        co_return;
    }
    // Must be set before the co_await, where other events can run.
    self->m_checking = true;
    bool paid = false;
    bool failed = false;
    QString message;
    try {
        Json query{{"qrCodeId", self->m_qrCodeId.toStdString()}};
        paid = co_await self->m_network.fetch(ApiEndPoints::checkQRCodePaymentStatus, std::move(query),
                                              &qr_code_payment::readPaid);
    } catch (...) {
        failed = true;
        message = platform::currentExceptionText();
    }
    if (emit.isDone()) co_return;
    self->m_checking = false;
    // The payment may have ended while the question was open, for instance through a failure in
    // create.
    if (self->m_finished) co_return;
    // The order of the cases matters: a payment confirmed by the last answer counts even after
    // time ran out, and time-over ends the payment even if that last question failed.
    if (paid) {
        self->m_finished = true;
        CheckoutBloc::completePaidOrder();
        emit(QRCodePaymentSuccessfullState{});
    } else if (self->m_timeOver) {
        self->m_finished = true;
        emit(QRCodePaymentTimeOver{});
    } else if (failed) {
        // Counts failures in a row. Below the limit nothing is emitted and the next tick asks
        // again.
        if (++self->m_failures >= kFailuresToClose) {
            self->m_finished = true;
            emit(QRCodePaymentErrorState{message});
        }
    } else {
        // An unpaid answer proves the server reachable, so two failures, an unpaid answer and one
        // more failure leave the count at 1, not 3.
        self->m_failures = 0;
    }
}

}  // namespace app
