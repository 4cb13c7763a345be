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
// "499.00", "processing_ms": 0, "titles": {"<item type>:<item id>": "Algebra Complete"}}; the optional
// "gateway/purchases.json" holds purchases made before the run (a list of purchase rows).
//
// A QR payment is an order too: its code's status turns true once the order is paid (through the
// checkout page's "orders/<id>/pay", which stands in for scanning the code), and the purchases list
// shows every paid order, newest first, before the earlier purchases.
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

    // The purchases list's answer: the paid orders, newest first, then the earlier purchases.
    std::string purchasesBody() const;
    // Whether a QR code (an order's id) has been paid.
    bool isPaid(const std::string& orderId) const;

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
    std::map<std::string, std::string> m_titles;
    std::string m_earlierPurchases = "[]";  // a JSON list
    std::map<std::string, Order> m_orders;
    std::vector<std::string> m_orderIds;
    std::vector<std::string> m_cancelled;
    int m_next = 1;
};

}  // namespace sandbox
