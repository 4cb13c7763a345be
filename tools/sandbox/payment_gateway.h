#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sandbox/gateway_price_list.h"

namespace sandbox {

class SandboxServer;

// A stand-in for the institute's payment side and the gateway together: it makes orders priced
// by its price list (never from the request's "amount", never at a default: an item it does not
// sell is refused), serves the gateway's checkout script and hosted session page, marks orders
// paid or declined from those pages, and answers the orders' status and cancellation. State lives
// in memory; every method is thread-safe.
//
// The fixture "gateway/gateway.json" of a data folder (optional; a sub-folder, so no route file) sets
// {"gateway": "razorpay" or "cashfree", "processing_ms": 0} and the price list (see
// GatewayPriceList); the optional "gateway/purchases.json" holds purchases made before the run (a
// list of purchase rows).
//
// A QR payment is an order too: its picture shows the code, the item, the amount and how to pay
// it here ("gateway/scan/<id>", a page that stands in for scanning the code); its status turns
// true once the order is paid. A free purchase is granted when the price list makes it free.
// The purchases list shows every paid order and free purchase, newest first, before the earlier
// purchases, each with its invoice ("gateway/invoices/<id>").
class PaymentGateway {
public:
    enum class Status { pending, processing, processed, cancelled, failed };
    struct Order {
        std::string id;
        std::string itemId;
        std::string itemType;
        std::string amount;
        std::string couponCode;
        std::string currency = "INR";
        bool subscription = false;
        std::string paymentSessionId;
        Status status = Status::pending;
        std::chrono::steady_clock::time_point processedAt{};
        std::string paidAt;  // "2026-12-17 10:15:00", local time of the payment
    };

    PaymentGateway();

    // Reads "gateway/gateway.json" of `dataDir` when it has one (throws std::runtime_error on a bad file).
    void loadFixtures(const std::filesystem::path& dataDir);
    // Answers "post/createorderv2", "post/createSubscriptionForPayment", "payments/orders/…" and
    // the checkout pages under "gateway/"; adds routes (which a test's own routes still override)
    // for the QR code, its status and the purchases list.
    void mountOn(SandboxServer& server);

    void setGateway(const std::string& gateway);
    // Sells the item at `price` (and names it `title` in the purchases), or as `item` says.
    void setPrice(const std::string& itemType, const std::string& itemId, const std::string& price,
                  const std::string& title = {});
    void setItem(const std::string& itemType, const std::string& itemId, GatewayPriceList::Item item);
    // A paid order stays PROCESSING this long before it is PROCESSED.
    void setProcessingTime(std::chrono::milliseconds time);
    // What a payment through the checkout would do, without the page.
    void pay(const std::string& orderId);
    void decline(const std::string& orderId);
    void setStatus(const std::string& orderId, Status status);

    std::optional<Order> order(const std::string& orderId) const;
    std::vector<std::string> orderIds() const;
    std::vector<std::string> cancelled() const;

    static const char* statusName(Status status);

    // The purchases list's answer: the paid orders, newest first, then the earlier purchases.
    std::string purchasesBody() const;
    // Whether a QR code (an order's id) has been paid.
    bool isPaid(const std::string& orderId) const;

    // An order as "post/createorderv2" (or the subscription route) makes it; yields its id.
    // Throws std::invalid_argument, with the reason, for what the price list does not sell.
    std::string createOrder(const GatewayPriceList::Ask& ask, bool subscription);
    std::string createOrder(const std::string& itemType, const std::string& itemId, bool subscription,
                            const std::string& couponCode = {});
    // A free purchase as "post/add_free_purchase" asks it: granted (and listed among the
    // purchases) when the price list makes it free; else the reason it is refused.
    std::optional<std::string> grantFree(const GatewayPriceList::Ask& ask);
    // Keeps a delivery address as "post/savepaymentaddressdetails" sends it; yields its id.
    int saveAddress(const nlohmann::ordered_json& fields);

private:
    Status currentStatus(Order& order) const;
    std::string titleOf(const Order& order) const;
    // The quantity ordered with the delivery address `addressId` (1 without one).
    int quantityAt(const std::string& addressId) const;

    mutable std::mutex m_mutex;
    std::string m_gateway = "razorpay";
    GatewayPriceList m_priceList;
    std::chrono::milliseconds m_processing{0};
    std::string m_earlierPurchases = "[]";  // a JSON list
    std::string m_qrPicture;                // the data folder's code picture, as base64
    std::map<std::string, Order> m_orders;
    std::vector<std::string> m_orderIds;
    std::vector<std::string> m_cancelled;
    std::map<int, nlohmann::ordered_json> m_addresses;
    int m_next = 1;
    int m_nextAddress = 77;
};

}  // namespace sandbox
