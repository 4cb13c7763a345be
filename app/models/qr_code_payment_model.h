#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The QR code made for one payment: the link of its picture and the id its status is asked by.
struct QRCodePaymentModel {
    std::string qrCode;
    std::string id;

    // Fails with JsonReadError when "qr_code" or "id" is missing or not text.
    static QRCodePaymentModel fromJson(const nlohmann::ordered_json& map);
    // "qr_code", "id".
    nlohmann::ordered_json toJson() const;
    bool operator==(const QRCodePaymentModel&) const = default;
};

}  // namespace app
