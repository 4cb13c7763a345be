#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class SandboxServer;

// A stand-in for the institute's payment side and the gateway together: it makes orders priced
// from its own table (never from the request's "amount"), serves the gateway's checkout script
// and hosted session page, marks orders paid or declined from those pages, and answers the
// orders' status and cancellation. State lives in memory; every method is thread-safe.
//
// The fixture "gateway/gateway.json" of a data folder (optional; a sub-folder, so no route file) sets
// {"gateway": "razorpay" or "cashfree", "prices": {"<item type>:<item id>": "499.50"}, "default_price":
// "499.00", "processing_ms": 0}.
class PaymentGateway {
public:
    enum class Status { pending, processing, processed, cancelled, failed };
    struct Order {
        std::string id;
        std::string itemId;
        std::string itemType;
        std::string amount;
        std::string currency = "INR";
        bool subscription = false;
        std::string paymentSessionId;
        Status status = Status::pending;
        std::chrono::steady_clock::time_point processedAt{};
    };

    PaymentGateway();

    // Reads "gateway/gateway.json" of `dataDir` when it has one (throws std::runtime_error on a bad file).
    void loadFixtures(const std::filesystem::path& dataDir);
    // Answers "post/createorderv2", "post/createSubscriptionForPayment", "payments/orders/…" and
    // the checkout pages under "gateway/".
    void mountOn(SandboxServer& server);

    void setGateway(const std::string& gateway);
    void setPrice(const std::string& itemType, const std::string& itemId, const std::string& price);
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

    // An order as "post/createorderv2" (or the subscription route) makes it; yields its id. A
    // coupon of the fixture's "coupons" (code: percent off) lowers the price.
    std::string createOrder(const std::string& itemType, const std::string& itemId, bool subscription,
                            const std::string& couponCode = {});

private:
    Status currentStatus(Order& order) const;

    mutable std::mutex m_mutex;
    std::string m_gateway = "razorpay";
    std::map<std::string, std::string> m_prices;
    std::map<std::string, int> m_couponPercents;
    std::string m_defaultPrice = "499.00";
    std::chrono::milliseconds m_processing{0};
    std::map<std::string, Order> m_orders;
    std::vector<std::string> m_orderIds;
    std::vector<std::string> m_cancelled;
    int m_next = 1;
};

}  // namespace sandbox
