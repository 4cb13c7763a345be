/*
 * Translates the payment replies between JSON and structs by means of field tables. Each table
 * serves both reading and writing, so a wire key is spelled in one place for both directions. The
 * order's amounts and gateway need codecs of their own, defined first; the public functions at the
 * end only hand their value to the matching table. A new field therefore needs a struct member and
 * a table row, not a change in those functions.
 */
#include "app/api/create_order_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// A missing key and a value that Money cannot read both end as nullopt, so the codecs built on
// this cannot tell them apart.
std::optional<Money> readDynamicAmount(const json::Json& object, std::string_view key) {
    const json::Json* value = json::member(object, key);
    return value ? Money::fromJson(*value) : std::nullopt;
}

// The write half of the optional amounts: an absent amount becomes JSON null, not 0, so that it
// stays distinct from a real zero.
json::Json writeOptionalMoney(const std::optional<Money>& value) {
    return value ? value->toJson() : json::Json(nullptr);
}

// For members of plain type Money. Absence is lost on reading: an order that came without
// "transferAmount" holds a default Money and writes that amount back.
constexpr json::Codec<Money> kDynamicOrZero{[](const json::Json& object, std::string_view key) {
                                                return readDynamicAmount(object, key).value_or(Money());
                                            },
                                            [](const Money& value) { return value.toJson(); }};
// For optional members, where absence survives reading: without "transferAmount4" the member stays
// nullopt instead of becoming zero.
constexpr json::Codec<std::optional<Money>> kDynamic{&readDynamicAmount, &writeOptionalMoney};

// Any value that is no text names no gateway: the default one.
constexpr json::Codec<PaymentGateway> kGateway{
    [](const json::Json& object, std::string_view key) {
        // The order of the tests matters: member() may give a null pointer, and get<std::string>()
        // throws on a value that is not a string. A number or a missing key thus reaches
        // paymentGatewayFromString as nullopt, while a text is passed on as it came.
        const json::Json* value = json::member(object, key);
        return paymentGatewayFromString(value && value->is_string()
                                            ? std::optional<std::string>(value->get<std::string>())
                                            : std::nullopt);
    },
    [](const PaymentGateway& value) { return json::Json(paymentGatewayName(value)); }};

// The amount here is a plain integer without a codec, so the lenient reading of the order's
// amounts does not apply to a transfer.
const json::Fields<TransferDetail> kTransferFields{"transfer",
                                                   {
                                                       {"account", &TransferDetail::account},
                                                       {"amount", &TransferDetail::amount},
                                                       {"currency", &TransferDetail::currency},
                                                   }};

using OrderRow = CreateOrderResponseModel;
// The keys must stay exactly as the server spells them, mixed styles included: "order_id" beside
// "transferAmount" and "withoutpricekickeramount". The codec of an amount has to fit its member:
// kDynamicOrZero for Money, kDynamic for std::optional<Money>. Rows without a codec use the
// table's own handling of the member's type.
const json::Fields<OrderRow> kOrderFields{
    "order",
    {
        {"status", &OrderRow::status},
        {"order_id", &OrderRow::orderId},
        {"subscription_id", &OrderRow::subscriptionId},
        {"amount", &OrderRow::amount, kDynamicOrZero},
        {"withoutpricekickeramount", &OrderRow::withoutpricekickeramount, kDynamicOrZero},
        {"transferAmount", &OrderRow::transferAmount, kDynamicOrZero},
        {"transferAmount2", &OrderRow::transferAmount2, kDynamicOrZero},
        {"transferAmount3", &OrderRow::transferAmount3, kDynamicOrZero},
        {"creatorEconomyAmt", &OrderRow::creatorEconomyAmt, kDynamic},
        {"cart_id", &OrderRow::cartId},
        {"signature", &OrderRow::signature},
        {"currency", &OrderRow::currency},
        {"transferAmount4", &OrderRow::transferAmount4, kDynamic},
        {"tranfers", &OrderRow::tranfers},
        {"priceKickerAmount", &OrderRow::priceKickerAmount, kDynamic},
        {"gateway", &OrderRow::gateway, kGateway},
        {"book_amount", &OrderRow::bookAmount, kDynamic},
        {"payment_session_id", &OrderRow::paymentSessionId},
    }};

// The envelope builds the table from the listed parts, so the struct has to keep members that
// match status, message and data. The address reply has the same shape but needs its own table,
// because a table is bound to one struct type.
const json::Fields<PurchaseResponseModel> kPurchaseFields =
    json::envelope<PurchaseResponseModel, json::Envelope::status, json::Envelope::message,
                   json::Envelope::data>("purchase reply");
const json::Fields<SavePaymentAddressResponse> kAddressFields =
    json::envelope<SavePaymentAddressResponse, json::Envelope::status, json::Envelope::message,
                   json::Envelope::data>("address reply");

}  // namespace

TransferDetail TransferDetail::fromJson(const nlohmann::ordered_json& map) {
    return kTransferFields.read(map);
}
nlohmann::ordered_json TransferDetail::toJson() const { return kTransferFields.write(*this); }

CreateOrderResponseModel CreateOrderResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kOrderFields.read(map);
}
nlohmann::ordered_json CreateOrderResponseModel::toJson() const { return kOrderFields.write(*this); }

PurchaseResponseModel PurchaseResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kPurchaseFields.read(map);
}
nlohmann::ordered_json PurchaseResponseModel::toJson() const { return kPurchaseFields.write(*this); }

// The header's fromJson forwards here, so both names read alike.
SavePaymentAddressResponse SavePaymentAddressResponse::fromMap(const nlohmann::ordered_json& map) {
    return kAddressFields.read(map);
}
nlohmann::ordered_json SavePaymentAddressResponse::toMap() const { return kAddressFields.write(*this); }
// dump() without arguments gives compact text on one line, and throws if a string in it is not
// valid UTF-8.
std::string SavePaymentAddressResponse::toJson() const { return toMap().dump(); }

}  // namespace app
