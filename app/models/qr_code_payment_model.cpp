/*
 * Reads and writes the payment's QR record through one two-row table, so both directions agree on
 * the keys.
 */
#include "app/models/qr_code_payment_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Both members are plain strings rather than optionals, which leaves no way to mark a missing
// value: a reply with only "id" fails to read.
const json::Fields<QRCodePaymentModel> kQRCodePaymentModelFields{"QR code payment",
                                                                 {
                                                                     {"qr_code", &QRCodePaymentModel::qrCode},
                                                                     {"id", &QRCodePaymentModel::id},
                                                                 }};

}  // namespace

QRCodePaymentModel QRCodePaymentModel::fromJson(const nlohmann::ordered_json& map) {
    return kQRCodePaymentModelFields.read(map);
}

nlohmann::ordered_json QRCodePaymentModel::toJson() const { return kQRCodePaymentModelFields.write(*this); }

}  // namespace app
