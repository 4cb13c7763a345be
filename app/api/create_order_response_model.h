#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/money.h"
#include "app/config/payment_gateway_text.h"

namespace app {

// One share of an order routed to another account.
struct TransferDetail {
    std::string account;
    std::int64_t amount = 0;
    std::string currency;

    static TransferDetail fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TransferDetail&) const = default;
};

// The gateway order the server created. Amounts may come as numbers or as decimal texts; one that
// is missing or does not read is 0 for the required ones and absent for the others.
struct CreateOrderResponseModel {
    std::int64_t status = 0;
    std::optional<std::string> orderId;
    std::optional<std::string> subscriptionId;
    Money amount;
    Money withoutpricekickeramount;
    Money transferAmount;
    Money transferAmount2;
    Money transferAmount3;
    std::optional<Money> creatorEconomyAmt;
    std::optional<std::string> cartId;
    std::optional<std::string> signature;
    std::optional<std::string> currency;
    std::optional<Money> transferAmount4;
    // "tranfers" on the wire.
    std::optional<std::vector<TransferDetail>> tranfers;
    std::optional<Money> priceKickerAmount;
    PaymentGateway gateway = PaymentGateway::razorpay;
    std::optional<Money> bookAmount;
    std::optional<std::string> paymentSessionId;

    static CreateOrderResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CreateOrderResponseModel&) const = default;
};

// The reply that records the start of a payment.
struct PurchaseResponseModel {
    std::int64_t status = 0;
    std::string message;
    std::int64_t data = 0;

    static PurchaseResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const PurchaseResponseModel&) const = default;
};

// The reply of a saved delivery address; `data` is the address's id.
struct SavePaymentAddressResponse {
    std::int64_t status = 0;
    std::string message;
    std::int64_t data = 0;

    static SavePaymentAddressResponse fromMap(const nlohmann::ordered_json& map);
    static SavePaymentAddressResponse fromJson(const nlohmann::ordered_json& map) { return fromMap(map); }
    nlohmann::ordered_json toMap() const;
    // The JSON text of toMap().
    std::string toJson() const;
    bool operator==(const SavePaymentAddressResponse&) const = default;
};

}  // namespace app
