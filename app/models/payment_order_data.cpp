/*
 * Converts one gateway order's payment state between JSON and its struct. Most members go straight
 * through the field table, while the item id and the status have codecs of their own that accept
 * more than one JSON type. Both codecs pair a reader, which gets the whole map and the key, with a
 * writer for the value alone.
 */
#include "app/models/payment_order_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// An order's item id may come as a number; it is kept as its text.
constexpr json::Codec<std::string> kItemIdCodec{[](const json::Json& map, std::string_view key) {
                                                    // An absent id gives an empty text. An id sent as 42
                                                    // is held as "42" and written back as a text, not as
                                                    // a number.
                                                    const json::Json* id = json::member(map, key);
                                                    return id ? json::textForm(*id) : std::string();
                                                },
                                                &json::asJson<std::string>};

// Read leniently: a status that is no text is no status, and so pending.
constexpr json::Codec<PaymentStatus> kPaymentStatusCodec{
    [](const json::Json& map, std::string_view key) {
        // The null test must come before is_string. A status of 3 or a missing key passes an empty
        // optional on, which paymentStatusFromString turns into pending.
        const json::Json* status = json::member(map, key);
        return paymentStatusFromString(status && status->is_string() ? status->get<std::string>()
                                                                     : std::optional<std::string>());
    },
    [](const PaymentStatus& status) { return json::Json(paymentStatusName(status)); }};

const json::Fields<PaymentOrderData> kPaymentOrderDataFields{
    "payment order data",
    {
        {"orderId", &PaymentOrderData::orderId, json::keepsDefault},
        {"userId", &PaymentOrderData::userId, json::keepsDefault},
        {"itemId", &PaymentOrderData::itemId, kItemIdCodec},
        {"itemType", &PaymentOrderData::itemType, json::keepsDefault},
        {"status", &PaymentOrderData::status, kPaymentStatusCodec},
        {"createdAt", &PaymentOrderData::createdAt},
    }};

}  // namespace

PaymentOrderData PaymentOrderData::fromJson(const nlohmann::ordered_json& map) {
    return kPaymentOrderDataFields.read(map);
}

nlohmann::ordered_json PaymentOrderData::toJson() const { return kPaymentOrderDataFields.write(*this); }

}  // namespace app
