/*
 * Plays the payment side of the institute's server: it prices and records orders, serves the
 * checkout, scan and invoice pages that settle them, and reports them back as order states and
 * purchases. The routes set up by mountOn turn a request into a GatewayPriceList::Ask, createOrder
 * or grantFree prices it and stores an Order, and the pages then post "pay" or "decline" for that
 * order's id. Orders, delivery addresses, the price list and the fixture settings are shared by
 * the server's threads under m_mutex. The public methods take that lock themselves, while titleOf
 * and currentStatus leave it to their caller. Fixtures are to be loaded before orders are asked
 * for, since an item without a price list entry is refused.
 */
#include "tools/sandbox/payment_gateway.h"

#include <cmath>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <QByteArray>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tools/sandbox/sandbox_server.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

// The status argument is the HTTP status; a "status" member inside the body is separate, and some
// routes below answer HTTP 200 with another number in the body.
void gatewaySendJson(httplib::Response& res, const Json& body, int status = 200) {
    res.status = status;
    // The checkout script works out its base address from its own src, so it may run in a page of
    // another origin; without this header the browser would keep the order's JSON from it.
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_content(body.dump(), "application/json");
}

// A field of the request: its JSON body's member, else a form or query field.
std::string gatewayFieldOf(const httplib::Request& req, const Json& body, const std::string& name) {
    // A body that did not parse is a discarded value, not an object, so it skips this branch and
    // the form fields get their turn.
    if (body.is_object() && body.contains(name)) {
        const Json& value = body[name];
        // Strings come back without their JSON quotes and other values as their JSON text, so 49
        // and "49" both give the text 49, while a null member gives the text null.
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
    // Covers query parameters as well as url-encoded form fields, which httplib keeps together.
    if (req.has_param(name)) return req.get_param_value(name);
    // The app posts its orders as multipart forms.
    if (req.has_file(name)) return req.get_file_value(name).content;
    // A missing field and an empty one look the same to the callers, which suits Ask, where an
    // empty text means that the choice was not made.
    return std::string();
}

// Makes text fit for HTML content and for quoted attributes. Each input character is looked at
// once, so the ampersands it writes are not escaped again: a<b&c becomes a&lt;b&amp;c. Bytes of
// multi-byte UTF-8 characters match none of the cases and pass through unchanged.
std::string gatewayHtmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The options kind's checkout script: `new Razorpay(options)` draws the order's amount with
// Pay, Decline, Wallet and Close into the page and calls the options' handlers.
constexpr const char* kGatewayCheckoutScript = R"JS((function () {
  var base = (document.currentScript && document.currentScript.src || '').replace(/checkout\.js.*$/, '');
  function Razorpay(options) { this.options = options || {}; this.failed = []; }
  Razorpay.prototype.on = function (name, handler) { if (name === 'payment.failed') this.failed.push(handler); };
  Razorpay.prototype.open = function () {
    var self = this, o = this.options, id = o.order_id || o.subscription_id || '';
    var box = document.createElement('div');
    box.id = 'gatewayCheckout';
    box.style.cssText = 'margin:40px auto;max-width:360px;padding:24px;background:#fff;border-radius:12px;text-align:center;font-family:sans-serif';
    box.innerHTML = '<h3 id="gatewayName"></h3><p id="gatewayAmount">Loading…</p>' +
      '<button id="gatewayPay">Pay</button> <button id="gatewayDecline">Decline</button> ' +
      '<button id="gatewayWallet">Wallet</button> <button id="gatewayClose">Close</button>';
    document.body.appendChild(box);
    document.getElementById('gatewayName').textContent = o.name || 'Checkout';
    fetch(base + 'orders/' + encodeURIComponent(id)).then(function (r) { return r.json(); }).then(function (order) {
      document.getElementById('gatewayAmount').textContent = (order.currency || '') + ' ' + (order.amount || '?');
      document.body.setAttribute('data-ready', '1');
    }).catch(function () { document.getElementById('gatewayAmount').textContent = 'Unknown order'; });
    function post(action) { return fetch(base + 'orders/' + encodeURIComponent(id) + '/' + action, { method: 'POST' }); }
    document.getElementById('gatewayPay').onclick = function () {
      post('pay').then(function () { o.handler && o.handler({ razorpay_payment_id: 'pay_' + id, razorpay_order_id: id }); });
    };
    document.getElementById('gatewayDecline').onclick = function () {
      post('decline').then(function () {
        self.failed.forEach(function (f) { f({ error: { code: 'BAD_REQUEST_ERROR', description: 'Payment declined' } }); });
      });
    };
    document.getElementById('gatewayWallet').onclick = function () { o.external && o.external.handler && o.external.handler({ wallet: 'wallet' }); };
    document.getElementById('gatewayClose').onclick = function () { o.modal && o.modal.ondismiss && o.modal.ondismiss(); };
  };
  window.Razorpay = Razorpay;
})();
)JS";

// Builds the hosted checkout page for an order with a payment session. Pay and Decline first post
// to the order and leave for the return address once the post is answered, so the app finds the
// new state when it looks. Decline adds outcome=failed to the address; Wallet leaves without
// posting, so the order's state stays as it was.
std::string gatewaySessionPage(const std::string& orderId, const std::string& amount,
                               const std::string& currency, const std::string& back, const std::string& bar) {
    const std::string id = gatewayHtmlEscaped(orderId);
    // Held as JSON values so that dump() writes them into the script as quoted literals, with
    // quotes and backslashes escaped; HTML escaping would not be undone inside a script element.
    const Json target = back;
    const Json idJson = orderId;
    // The script's address "orders/..." is relative to the page's own, gateway/session, and so
    // resolves to gateway/orders/..., the route that takes pay and decline.
    return R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>Checkout</title></head>
<body style="margin:0;font-family:sans-serif;background:#f4f4f4">
<div style="background:)" +
           gatewayHtmlEscaped(bar.empty() ? "#333" : bar) + R"(;color:#fff;padding:12px">Checkout</div>
<div id="gatewaySession" style="margin:40px auto;max-width:360px;padding:24px;background:#fff;border-radius:12px;text-align:center">
<p>Order )" +
           id + R"(</p><p id="gatewayAmount">)" + gatewayHtmlEscaped(currency + " " + amount) + R"(</p>
<button id="gatewayPay">Pay</button> <button id="gatewayDecline">Decline</button> <button id="gatewayWallet">Wallet</button>
</div>
<script>
var back = )" +
           target.dump() + R"(, id = )" + idJson.dump() + R"(;
function leave(outcome) { location.href = back + '?order_id=' + encodeURIComponent(id) + (outcome ? '&outcome=' + outcome : ''); }
function post(action) { return fetch('orders/' + encodeURIComponent(id) + '/' + action, { method: 'POST' }); }
document.getElementById('gatewayPay').onclick = function () { post('pay').then(function () { leave(''); }); };
document.getElementById('gatewayDecline').onclick = function () { post('decline').then(function () { leave('failed'); }); };
document.getElementById('gatewayWallet').onclick = function () { leave(''); };
document.body.setAttribute('data-ready', '1');
</script></body></html>
)";
}

// A page of its own for one order: the scan that pays a QR code, or the invoice of a purchase.
std::string gatewayPage(const std::string& title, const std::string& body) {
    // The title is escaped here but the body goes in as markup, so a caller has to escape the
    // values it puts into the body, as the scan and invoice pages do.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + gatewayHtmlEscaped(title) +
           "</title><style>body{margin:0;font-family:sans-serif;background:#f4f4f4;color:#333}"
           "main{margin:40px auto;max-width:420px;padding:24px;background:#fff;border-radius:12px}"
           "table{border-collapse:collapse;width:100%}td,th{border:1px solid #ddd;padding:8px;"
           "text-align:left}</style></head><body><main>" +
           body + "</main></body></html>\n";
}

// Stands for the payment app that would scan the code. Its buttons change the order on the server
// and then the text on this page; the app learns of it through get/checkPaymentStatusForQRCode.
// The page lives one level deeper than the session page, at gateway/scan/<id>, hence the
// "../orders/" in its script.
std::string gatewayScanPage(const PaymentGateway::Order& order, const std::string& title) {
    const Json idJson = order.id;
    return gatewayPage(
        "Scan " + order.id,
        "<h3>" + gatewayHtmlEscaped(title) + "</h3><p id=\"gatewayAmount\">" +
            gatewayHtmlEscaped(order.currency + " " + order.amount) +
            "</p><p id=\"scanOutcome\">Pay this QR code as a payment app would.</p>"
            "<button id=\"gatewayPay\">Pay</button> <button id=\"gatewayDecline\">Decline</button>"
            "<script>var id = " +
            idJson.dump() +
            ";function post(action, text) { fetch('../orders/' + encodeURIComponent(id) + '/' + action, "
            "{ method: 'POST' }).then(function () { document.getElementById('scanOutcome').textContent = "
            "text; }); }"
            "document.getElementById('gatewayPay').onclick = function () { post('pay', 'Paid: the app "
            "sees it at its next check.'); };"
            "document.getElementById('gatewayDecline').onclick = function () { post('decline', "
            "'Declined.'); };</script>");
}

// The code's picture as a payment poster: the item, the amount, the code and how to pay it here.
std::string gatewayQrPicture(const PaymentGateway::Order& order, const std::string& title,
                             const std::string& codePng) {
    // Each line of text is centred on x=180, the middle of the 360 wide picture, and y is its
    // baseline. The text is escaped here, so callers pass it plain.
    const auto line = [](int y, int size, const std::string& text, const char* weight = "normal") {
        return "<text x=\"180\" y=\"" + std::to_string(y) + "\" font-family=\"sans-serif\" font-size=\"" +
               std::to_string(size) + "\" font-weight=\"" + weight +
               "\" text-anchor=\"middle\" fill=\"#222\">" + gatewayHtmlEscaped(text) + "</text>";
    };
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"360\" height=\"500\" viewBox=\"0 0 360 500\"><rect width=\"360\" height=\"500\" "
        "fill=\"white\"/>" +
        line(34, 18, title, "bold") + line(66, 24, order.currency + " " + order.amount, "bold");
    // With no qr_code.png in the fixtures the poster keeps its text and leaves the square from
    // y=84 to y=364 empty. The code is embedded as base64 so that the SVG needs no second request.
    if (!codePng.empty())
        svg += "<image x=\"40\" y=\"84\" width=\"280\" height=\"280\" xlink:href=\"data:image/png;base64," +
               codePng + "\"/>";
    // The address keeps its {{base_url}} mark, which passes through the escaping unchanged; the
    // "qr" route puts the host in before it sends the picture.
    svg += line(396, 15, "Scan with any UPI app to pay") +
           line(430, 11, "In the sandbox, open this page to pay it:") +
           line(448, 11, "{{base_url}}gateway/scan/" + order.id) + "</svg>\n";
    return svg;
}

// Takes its sums from the stored order and not from the price list, so an invoice keeps the amount
// that was asked even if the item's price is changed later.
std::string gatewayInvoicePage(const PaymentGateway::Order& order, const std::string& title) {
    std::string rows = "<tr><td>" + gatewayHtmlEscaped(title) + "</td><td>" +
                       gatewayHtmlEscaped(order.currency + " " + order.amount) + "</td></tr>";
    // The coupon row is informative: the amount above it already has the discount taken off.
    if (!order.couponCode.empty())
        rows += "<tr><td colspan=\"2\">Coupon " + gatewayHtmlEscaped(order.couponCode) + "</td></tr>";
    return gatewayPage("Invoice " + order.id,
                       "<h1>Tax invoice</h1><p>Invoice " + gatewayHtmlEscaped(order.id) + " · " +
                           gatewayHtmlEscaped(order.paidAt) +
                           "</p><table><tr><th>Item</th><th>Amount</th></tr>" + rows +
                           "<tr><th>Total paid</th><th>" +
                           gatewayHtmlEscaped(order.currency + " " + order.amount) + "</th></tr></table>");
}

}  // namespace

PaymentGateway::PaymentGateway() = default;

// The words the app reads in a "status" member. The switch has no default, so a compiler that
// checks enum switches can point out a status added without a name; the return after it covers
// values outside the enumeration.
const char* PaymentGateway::statusName(Status status) {
    switch (status) {
        case Status::pending:
            return "PENDING";
        case Status::processing:
            return "PROCESSING";
        case Status::processed:
            return "PROCESSED";
        case Status::cancelled:
            return "CANCELLED";
        case Status::failed:
            return "FAILED";
    }
    return "PENDING";
}

// May be called once for each data folder, later ones over earlier ones. The gateway's name and
// the processing time change only where a folder names them, and its QR picture and purchases list
// replace the earlier ones where their files exist. Text that is not JSON raises
// std::runtime_error with the file's path, which main prints before it exits.
void PaymentGateway::loadFixtures(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "gateway" / "gateway.json";
    // A folder without gateway.json adds nothing here, so its qr_code.png and purchases.json are
    // not looked at either.
    if (!std::filesystem::exists(file)) return;
    std::ifstream in(file);
    Json fixture;
    try {
        fixture = Json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error("sandbox: " + file.string() + ": " + e.what());
    }
    // Taken after the fixture is parsed, so reading that file holds up no request; from here on
    // the shared settings change.
    std::lock_guard lock(m_mutex);
    if (fixture.contains("gateway")) m_gateway = fixture["gateway"].get<std::string>();
    if (fixture.contains("processing_ms"))
        m_processing = std::chrono::milliseconds(fixture["processing_ms"].get<int>());
    m_priceList.load(fixture, dataDir);
    const std::filesystem::path code = dataDir / "files" / "payments" / "qr_code.png";
    if (std::filesystem::exists(code)) {
        std::ifstream picture(code, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
        // Encoded once at loading, because each request for a QR poster embeds the same text.
        m_qrPicture = QByteArray::fromStdString(bytes).toBase64().toStdString();
    }
    const std::filesystem::path purchases = dataDir / "gateway" / "purchases.json";
    if (std::filesystem::exists(purchases)) {
        std::ifstream rows(purchases);
        Json list;
        try {
            list = Json::parse(rows);
        } catch (const std::exception& e) {
            throw std::runtime_error("sandbox: " + purchases.string() + ": " + e.what());
        }
        // purchasesBody walks this value as a list of rows, so any other JSON is refused at
        // loading and not at the first request.
        if (!list.is_array()) throw std::runtime_error("sandbox: " + purchases.string() + ": not a list");
        // Kept as JSON text and parsed again for each purchases answer.
        m_earlierPurchases = list.dump();
    }
}

// Counts for orders made from now on: an order gets its payment session id when it is created, so
// earlier ones keep what they have.
void PaymentGateway::setGateway(const std::string& gateway) {
    std::lock_guard lock(m_mutex);
    m_gateway = gateway;
}

// Shorthand for an item that has just a price and a title. It takes no lock because setItem, to
// which it hands the item, does.
void PaymentGateway::setPrice(const std::string& itemType, const std::string& itemId,
                              const std::string& price, const std::string& title) {
    GatewayPriceList::Item item;
    item.title = title;
    item.price = price;
    setItem(itemType, itemId, std::move(item));
}

void PaymentGateway::setItem(const std::string& itemType, const std::string& itemId,
                             GatewayPriceList::Item item) {
    std::lock_guard lock(m_mutex);
    m_priceList.setItem(itemType, itemId, std::move(item));
}

// Applies to payments made after the call; an order already being processed keeps the processedAt
// worked out when it was paid.
void PaymentGateway::setProcessingTime(std::chrono::milliseconds time) {
    std::lock_guard lock(m_mutex);
    m_processing = time;
}

namespace {

// Local time, such as "2026-01-01 10:00:00": 19 characters and the terminating zero, which fit the
// 24 bytes. localtime_r fills the caller's own struct, where localtime would share one between the
// server's threads.
std::string gatewayNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[24];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// One paid order as a row of the purchases list, with what the purchases card draws: the
// course, or the test series, or for any other item its title in the row's course entry. The
// server signs each invoice's link when the app asks for it.
Json gatewayPurchaseRow(const PaymentGateway::Order& order, const std::string& title,
                        const std::string& image) {
    // The payment id is "pay_" before the order's id, the same one the checkout script hands to
    // the page's handler. subscription_status is "ACTIVE" for a subscription and JSON null for any
    // other order.
    Json row{{"purchaseid", order.id},
             {"invoice_url", ""},
             {"download_link", ""},
             {"transactionid", "pay_" + order.id},
             {"datetime", order.paidAt},
             {"enddatetime", ""},
             {"itemid", order.itemId},
             {"itemtypeid", order.itemType},
             {"itemtype", order.itemType == "3" ? "testseries" : "course"},
             {"folder_wise_course", order.itemType == "10" ? "1" : "0"},
             {"certificate_url", ""},
             {"subscription_status", order.subscription ? Json("ACTIVE") : Json()},
             {"is_invoice_signed", "1"}};
    // Type "3" carries its title under testseriesdt and returns without a coursedt; all other
    // types go on to the course entry below.
    if (order.itemType == "3") {
        row["testseriesdt"] = Json::array({{{"id", order.itemId}, {"title", title}}});
        return row;
    }
    // Types 1, 10 and 11 are marked as courses. An item of type "7", say, still gets a coursedt
    // entry, with its title as the course name and "ITEM" as the type.
    const bool course = order.itemType == "1" || order.itemType == "10" || order.itemType == "11";
    row["coursedt"] = Json::array({{{"id", order.itemId},
                                    {"type", course ? "COURSE" : "ITEM"},
                                    {"course_name", title},
                                    {"exam_name", title},
                                    {"course_thumbnail", image},
                                    {"currency", order.currency}}});
    return row;
}

}  // namespace

// Prices the ask, stores the order and returns its id. The invalid_argument that the price list
// throws for something not sold is passed on to the caller, and the routes turn it into a 400
// answer with the reason.
std::string PaymentGateway::createOrder(const GatewayPriceList::Ask& ask, bool subscription) {
    std::lock_guard lock(m_mutex);
    // Priced before a number is drawn, so a refused ask leaves no order behind and uses up no
    // number.
    const GatewayPriceList::Priced priced = m_priceList.price(ask);
    Order order;
    // One counter serves orders, subscriptions and free purchases: after order_sb_4 a subscription
    // becomes sub_sb_5 and a free purchase after that free_sb_6.
    const int number = m_next++;
    order.id = (subscription ? "sub_sb_" : "order_sb_") + std::to_string(number);
    order.itemId = ask.itemId;
    order.itemType = ask.itemType;
    // Stored as text in rupees, so 4400 paise become "44.00", and the pages, the invoice and the
    // JSON answers show the same figure.
    order.amount = GatewayPriceList::amountText(priced.paise);
    order.couponCode = ask.couponCode;
    order.subscription = subscription;
    // Other gateways leave the session id empty, and the create answer then omits
    // payment_session_id. The session page compares this id with the one in its address.
    if (m_gateway == "cashfree") order.paymentSessionId = "session_sb_" + std::to_string(number);
    m_orders[order.id] = order;
    // The id goes into both containers under the same lock; purchasesBody looks up each listed id
    // with at(), which throws for an id that is not in the map.
    m_orderIds.push_back(order.id);
    return order.id;
}

// Shorthand for an order with no plan, instalment or add-on; the fields left out keep the defaults
// of Ask, such as a quantity of 1.
std::string PaymentGateway::createOrder(const std::string& itemType, const std::string& itemId,
                                        bool subscription, const std::string& couponCode) {
    GatewayPriceList::Ask ask;
    ask.itemType = itemType;
    ask.itemId = itemId;
    ask.couponCode = couponCode;
    return createOrder(ask, subscription);
}

// Records a purchase that costs nothing. An empty result means success and a text is the reason
// for refusal, so callers must not read a filled result as good news.
std::optional<std::string> PaymentGateway::grantFree(const GatewayPriceList::Ask& ask) {
    std::lock_guard lock(m_mutex);
    GatewayPriceList::Priced priced;
    try {
        priced = m_priceList.price(ask);
    } catch (const std::invalid_argument& refused) {
        return std::string(refused.what());
    }
    // The server prices the ask again and does not take the app's word that it is free: an item of
    // 49 rupees passes if its coupon brings it to 0 paise, and is refused if even one paisa
    // remains.
    if (priced.paise != 0) return std::string("This item is not free: please pay for it");
    Order order;
    order.id = "free_sb_" + std::to_string(m_next++);
    order.itemId = ask.itemId;
    order.itemType = ask.itemType;
    order.amount = GatewayPriceList::amountText(0);
    order.couponCode = ask.couponCode;
    // There is nothing to pay, so the order skips the processing time and appears in the purchases
    // list at once.
    order.status = Status::processed;
    order.paidAt = gatewayNow();
    m_orders[order.id] = order;
    m_orderIds.push_back(order.id);
    return std::nullopt;
}

// Keeps the fields as they were sent and returns the number that a later order passes as
// address_id, through which quantityAt finds the quantity again.
int PaymentGateway::saveAddress(const Json& fields) {
    std::lock_guard lock(m_mutex);
    const int id = m_nextAddress++;
    m_addresses[id] = fields;
    return id;
}

// Finds the units to deliver from a saved address. An unknown address, or one without a quantity,
// counts as one unit, which is also what orders for items that are not delivered get.
int PaymentGateway::quantityAt(const std::string& addressId) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_addresses.find(std::atoi(addressId.c_str()));
    if (found == m_addresses.end() || !found->second.contains("quantity")) return 1;
    const Json& quantity = found->second["quantity"];
    // Accepts the text of a form or a JSON integer and lifts the result to at least 1: "3" gives
    // 3, while "0", "-2", "abc" and the fraction 2.5 each give 1.
    return std::max(1, quantity.is_string()           ? std::atoi(quantity.get<std::string>().c_str())
                       : quantity.is_number_integer() ? quantity.get<int>()
                                                      : 1);
}

// Reads the price list without locking, so the caller has to hold m_mutex. An item with no title,
// or no longer in the list, is shown as its type and id, such as "1:25".
std::string PaymentGateway::titleOf(const Order& order) const {
    const GatewayPriceList::Item* item = m_priceList.item(order.itemType, order.itemId);
    return item && !item->title.empty() ? item->title : order.itemType + ":" + order.itemId;
}

// Settles a processing payment when somebody looks, so no timer or thread is needed. It writes to
// the order it is given: a stored order is updated for good, a copy just for that caller. The
// steady clock does not go back, so a payment once seen as processed does not return to processing
// by itself. The caller holds the lock when the order is a stored one.
PaymentGateway::Status PaymentGateway::currentStatus(Order& order) const {
    if (order.status == Status::processing && std::chrono::steady_clock::now() >= order.processedAt)
        order.status = Status::processed;
    return order.status;
}

// Marks an order as paid, or as being processed when a processing time is set. An unknown id is
// ignored, and a cancelled order stays cancelled. A failed one can be paid after all, as when a
// user tries again after a decline.
void PaymentGateway::pay(const std::string& orderId) {
    std::lock_guard lock(m_mutex);
    auto it = m_orders.find(orderId);
    if (it == m_orders.end() || it->second.status == Status::cancelled) return;
    // The first payment's time is kept, so the date on the invoice and in the purchases list does
    // not move if pay is called again.
    if (it->second.paidAt.empty()) it->second.paidAt = gatewayNow();
    if (m_processing.count() > 0) {
        it->second.status = Status::processing;
        // With processing_ms at 1500 the order reads PROCESSING for a second and a half, and the
        // first look after that finds it PROCESSED.
        it->second.processedAt = std::chrono::steady_clock::now() + m_processing;
    } else {
        it->second.status = Status::processed;
    }
}

void PaymentGateway::decline(const std::string& orderId) {
    std::lock_guard lock(m_mutex);
    auto it = m_orders.find(orderId);
    if (it != m_orders.end() && it->second.status != Status::processed) it->second.status = Status::failed;
}

// Sets the state directly, with none of the checks that pay and decline make, so it can also bring
// back a cancelled order. An unknown id is ignored.
void PaymentGateway::setStatus(const std::string& orderId, Status status) {
    std::lock_guard lock(m_mutex);
    auto it = m_orders.find(orderId);
    if (it == m_orders.end()) return;
    it->second.status = status;
    // Both states mean that money was sent, and the invoice and the purchase row print paidAt, so
    // it is filled in unless an earlier payment did so.
    if ((status == Status::processed || status == Status::processing) && it->second.paidAt.empty())
        it->second.paidAt = gatewayNow();
    // A payment being processed settles after the processing time, as one paid on the page does.
    if (status == Status::processing)
        it->second.processedAt = std::chrono::steady_clock::now() + m_processing;
}

// Hands out a copy with its status brought up to date, so the caller can use it after the lock is
// released. The stored order is left as it is, and later looks work out the same result from
// processedAt.
std::optional<PaymentGateway::Order> PaymentGateway::order(const std::string& orderId) const {
    std::lock_guard lock(m_mutex);
    auto it = m_orders.find(orderId);
    if (it == m_orders.end()) return std::nullopt;
    Order copy = it->second;
    currentStatus(copy);
    return copy;
}

std::vector<std::string> PaymentGateway::orderIds() const {
    std::lock_guard lock(m_mutex);
    return m_orderIds;
}

// A payment still being processed does not count as paid; it has to reach PROCESSED. An unknown
// id, the empty one included, gives false.
bool PaymentGateway::isPaid(const std::string& orderId) const {
    const auto found = order(orderId);
    return found && found->status == Status::processed;
}

std::string PaymentGateway::purchasesBody() const {
    std::lock_guard lock(m_mutex);
    Json rows = Json::array();
    // m_orderIds holds the ids in the order of creation, so walking it backwards lists the newest
    // purchase first.
    for (auto id = m_orderIds.rbegin(); id != m_orderIds.rend(); ++id) {
        Order copy = m_orders.at(*id);
        // Orders that are unpaid, failed, cancelled or still being processed are left out, so a
        // purchase shows up once its payment has settled.
        if (currentStatus(copy) != Status::processed) continue;
        const GatewayPriceList::Item* item = m_priceList.item(copy.itemType, copy.itemId);
        rows.push_back(gatewayPurchaseRow(copy, titleOf(copy), item ? item->image : std::string()));
    }
    // The fixture's purchases follow those made in this run, in the file's own order and with
    // their rows unchanged.
    for (const Json& earlier : Json::parse(m_earlierPurchases)) rows.push_back(earlier);
    return Json{{"status", 200}, {"msg", "Purchases"}, {"data", std::move(rows)}}.dump();
}

// Ids in the order in which cancelling was asked for, including those of unknown or already paid
// orders and repeats, because the cancel route notes the request before it looks at the order.
std::vector<std::string> PaymentGateway::cancelled() const {
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

// Registers the gateway's routes. The handlers capture this and run on the server's threads, so
// the gateway must outlive the server; main declares it before the server, which destroys it
// after.
void PaymentGateway::mountOn(SandboxServer& server) {
    // What an order names, from a JSON body's members or the form's fields.
    const auto askOf = [this](const auto& field) {
        GatewayPriceList::Ask ask;
        ask.itemType = field("itemtype");
        // Some requests spell the item's type and id with an underscore; the spelling without it
        // wins when both are filled.
        if (ask.itemType.empty()) ask.itemType = field("item_type");
        ask.itemId = field("itemid");
        if (ask.itemId.empty()) ask.itemId = field("item_id");
        ask.couponCode = field("coupon_code");
        ask.pricingPlanId = field("pricing_plan_id");
        ask.installmentNo = field("installment_no");
        ask.upsellItems = field("upsell_items");
        ask.subscriptionPlanId = field("subscription_plan_id");
        ask.referCredits = field("refer_credits");
        ask.testpassSelected = field("is_testpass_selected") == "1";
        ask.extended = field("is_extended") == "1";
        // The request names an address and not a quantity. quantityAt takes the lock itself, so an
        // ask is built before createOrder or grantFree is called and not while m_mutex is held.
        ask.quantity = quantityAt(field("address_id"));
        return ask;
    };
    // Builds the handler for both kinds of order. askOf is captured by value in each lambda, since
    // the handlers run long after mountOn and its locals are gone.
    const auto create = [this, askOf](bool subscription) {
        return [this, subscription, askOf](const httplib::Request& req, httplib::Response& res) {
            // The false turns parse errors into a discarded value instead of an exception, so a
            // form post passes through here and its fields are found by gatewayFieldOf.
            Json body = Json::parse(req.body, nullptr, false);
            const auto field = [&](const char* name) { return gatewayFieldOf(req, body, name); };
            std::string id;
            try {
                id = createOrder(askOf(field), subscription);
            } catch (const std::invalid_argument& refused) {
                gatewaySendJson(res, Json{{"status", 400}, {"message", refused.what()}}, 400);
                return;
            }
            // The id was created just above and orders are not removed from the map, so the result
            // can be dereferenced without a check.
            const Order made = *order(id);
            std::string gateway;
            {
                std::lock_guard lock(m_mutex);
                gateway = m_gateway;
            }
            Json answer{{"status", 200}};
            // The app finds the same id under a name that depends on the route: subscription_id
            // for a subscription, order_id otherwise.
            answer[subscription ? "subscription_id" : "order_id"] = id;
            answer["amount"] = made.amount;
            answer["withoutpricekickeramount"] = made.amount;
            answer["transferAmount"] = 0;
            answer["transferAmount2"] = 0;
            answer["transferAmount3"] = 0;
            answer["currency"] = made.currency;
            answer["tranfers"] = Json::array();
            answer["gateway"] = gateway;
            if (!made.paymentSessionId.empty()) answer["payment_session_id"] = made.paymentSessionId;
            gatewaySendJson(res, answer);
        };
    };
    server.mount("post/createorderv2", create(false));
    server.mount("post/createSubscriptionForPayment", create(true));

    // The QR code of one payment is an order of its own, priced as any order.
    // The QR code's body names the delivery address in its notes.
    const auto recordedField = [](const RecordedRequest& req, const Json& body) {
        // Looks a field up in the body first, then in its notes, then among the request's own
        // parameters. The returned lambda refers to req and body, so it may be used just while the
        // handler that owns them is running.
        return [&req, &body](const char* name) {
            // Without notes the body is listed twice, which merely repeats a failed look; the
            // contains check comes first because [] on a const JSON object needs the key to exist.
            for (const Json* fields :
                 {&body, body.is_object() && body.contains("notes") ? &body["notes"] : &body})
                if (fields->is_object() && fields->contains(name))
                    return (*fields)[name].is_string() ? (*fields)[name].get<std::string>()
                                                       : (*fields)[name].dump();
            return req.param(name).value_or("");
        };
    };
    server.addRoute("POST", "post/createQRCodeForPayment",
                    [this, askOf, recordedField](const RecordedRequest& req) {
                        const Json body = Json::parse(req.body, nullptr, false);
                        std::string id;
                        try {
                            // An ordinary order that is not a subscription, so it gets an
                            // "order_sb_" id, and that id serves as the QR code's id in the
                            // answer, the picture's address and the status check.
                            id = createOrder(askOf(recordedField(req, body)), false);
                        } catch (const std::invalid_argument& refused) {
                            return SandboxResponse::envelope(400, refused.what(), nullptr);
                        }
                        return SandboxResponse::envelope(
                            200, "QR code created",
                            Json{{"qr_code", "{{base_url}}gateway/qr/" + id + ".svg"}, {"id", id}});
                    });
    server.addRoute("GET", "get/checkPaymentStatusForQRCode", [this](const RecordedRequest& req) {
        // A missing qrCodeId becomes an empty id, which matches no order, so the answer is "Not
        // paid yet" with false as its data and not an error.
        const bool paid = isPaid(req.queryValue("qrCodeId").value_or(""));
        return SandboxResponse::envelope(200, paid ? "Paid" : "Not paid yet", paid);
    });
    server.addRoute("POST", "post/add_free_purchase",
                    [this, askOf, recordedField](const RecordedRequest& req) {
                        const Json body = Json::parse(req.body, nullptr, false);
                        // A filled result is the reason for refusal, which goes to the app as the
                        // message of a 400 envelope.
                        if (const auto refused = grantFree(askOf(recordedField(req, body))))
                            return SandboxResponse::envelope(400, *refused, nullptr);
                        return SandboxResponse::envelope(200, "Item added to your purchases", 1);
                    });
    // A delivery address is kept for the order that names it (a refused one is the folder's own
    // route, which matches its PIN code).
    server.addRoute("POST", "post/savepaymentaddressdetails", [this](const RecordedRequest& req) {
        Json fields = Json::parse(req.body, nullptr, false);
        if (!fields.is_object()) {
            // Flattens the form into one object like a JSON body. The values stay texts, which
            // quantityAt allows for, and a multipart part replaces a form field of the same name.
            fields = Json::object();
            for (const auto& [name, value] : req.form) fields[name] = value;
            for (const auto& part : req.multipart) fields[part.name] = part.content;
        }
        return SandboxResponse::envelope(200, "Address saved", saveAddress(fields));
    });
    server.addRoute("GET", "get/get_all_purchases", [this](const RecordedRequest&) {
        return SandboxResponse::text(purchasesBody(), "application/json");
    });
    // The server signs an invoice's link on request: its own page for the orders made here.
    server.addRoute("GET", "purchases/generate-invoice-url", [this](const RecordedRequest& req) {
        // Orders known here lead to their own invoice page, which answers 404 until the order is
        // processed. Any other id, such as one from the fixture's purchases.json, leads to the
        // folder's fixed invoice.
        const std::string id = req.queryValue("purchaseId").value_or("");
        const std::string url =
            order(id) ? "{{base_url}}gateway/invoices/" + id : "{{base_url}}files/payments/invoice.html";
        return SandboxResponse::envelope(200, "ok", Json{{"url", url}});
    });
    // "payments/orders/<id>/status" and "payments/orders/<id>/cancel".
    server.mount("payments/orders/", [this](const httplib::Request& req, httplib::Response& res) {
        // For "/payments/orders/order_sb_3/cancel" the rest is "order_sb_3/cancel", the id
        // "order_sb_3" and the action "cancel". With no further slash the whole rest is the id and
        // the action is empty.
        const std::string rest = req.path.substr(std::string("/payments/orders/").size());
        const auto slash = rest.find('/');
        const std::string id = rest.substr(0, slash);
        const std::string action = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        // Held for the rest of the handler, since it works on the stored order through an
        // iterator; that is why it calls currentStatus and not order(), which would take the lock
        // again.
        std::lock_guard lock(m_mutex);
        auto it = m_orders.find(id);
        if (action == "cancel") {
            m_cancelled.push_back(id);
            // currentStatus comes first, so a payment whose processing time has just run out
            // counts as processed and is kept. The app is told "Order cancelled" in either case.
            if (it != m_orders.end() && currentStatus(it->second) != Status::processed)
                it->second.status = Status::cancelled;
            gatewaySendJson(res, Json{{"status", 200}, {"message", "Order cancelled"}});
            return;
        }
        if (it == m_orders.end()) {
            // The 404 is in the body alone; the HTTP status stays 200, unlike the answer for an
            // unknown order under gateway/orders/.
            gatewaySendJson(res, Json{{"status", 404}, {"message", "No such order"}, {"data", nullptr}});
            return;
        }
        const Order& found = it->second;
        // Actions other than "cancel" all end here. The status is read from the stored order, so a
        // payment that has run its time is settled in the map by this answer. The user id and the
        // creation time are the same for each order.
        gatewaySendJson(res, Json{{"status", 200},
                                  {"message", "Order status"},
                                  {"data",
                                   {{"orderId", found.id},
                                    {"userId", 42},
                                    {"itemId", found.itemId},
                                    {"itemType", std::atoi(found.itemType.c_str())},
                                    {"status", statusName(currentStatus(it->second))},
                                    {"createdAt", "2026-01-01 10:00:00"}}}});
    });

    // Serves what a browser opens: the checkout script, the session page, the pages of one order
    // and the calls their buttons make. No lock is taken here, because pay, decline and order each
    // take it for themselves.
    server.mount("gateway/", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string rest = req.path.substr(std::string("/gateway/").size());
        if (rest == "checkout.js") {
            res.set_header("Access-Control-Allow-Origin", "*");
            res.set_content(kGatewayCheckoutScript, "application/javascript");
            return;
        }
        if (rest == "session") {
            const std::string id = req.get_param_value("order_id");
            const auto made = order(id);
            // The order must exist and carry the session id given in the address, so an order's id
            // with another order's session finds nothing.
            if (!made || made->paymentSessionId != req.get_param_value("payment_session_id")) {
                res.status = 404;
                res.set_content("<!DOCTYPE html><p>No such payment session</p>", "text/html");
                return;
            }
            res.set_content(
                gatewaySessionPage(id, made->amount, made->currency, req.get_param_value("return_url"),
                                   req.get_param_value("theme_bar")),
                "text/html");
            return;
        }
        // The pages of one order: its code's picture, the scan that pays it, its invoice.
        const auto slash = rest.find('/');
        const std::string kind = rest.substr(0, slash);
        if (kind == "qr" || kind == "scan" || kind == "invoices") {
            std::string id = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
            // The picture's address ends in .svg, which is not part of the id: "order_sb_3.svg" is
            // cut to "order_sb_3".
            if (kind == "qr" && id.ends_with(".svg")) id.resize(id.size() - 4);
            const std::optional<Order> found = order(id);
            // An invoice exists for a settled payment, while the QR picture and the scan page have
            // to work for an order that is still to be paid.
            if (!found || (kind == "invoices" && found->status != Status::processed)) {
                res.status = 404;
                res.set_content("<!DOCTYPE html><p>No such order</p>", "text/html");
                return;
            }
            std::string title, picture;
            {
                // titleOf needs the lock, and the picture could be replaced by a fixture load;
                // both are copied so that the page is built after the lock is released.
                std::lock_guard lock(m_mutex);
                title = titleOf(*found);
                picture = m_qrPicture;
            }
            if (kind == "qr") {
                std::string svg = gatewayQrPicture(*found, title, picture);
                const std::string mark = "{{base_url}}";
                // The address printed on the poster is taken from the request's Host header, so it
                // carries the port the sandbox really listens on, which differs between runs when
                // a free one is picked.
                svg.replace(svg.find(mark), mark.size(), "http://" + req.get_header_value("Host") + "/");
                res.set_content(svg, "image/svg+xml");
            } else if (kind == "scan") {
                res.set_content(gatewayScanPage(*found, title), "text/html; charset=utf-8");
            } else {
                res.set_content(gatewayInvoicePage(*found, title), "text/html; charset=utf-8");
            }
            return;
        }
        // True when the rest begins with "orders/", whose 7 characters are cut off next:
        // "orders/order_sb_3/pay" leaves "order_sb_3/pay".
        if (rest.rfind("orders/", 0) == 0) {
            const std::string tail = rest.substr(7);
            const auto slash = tail.find('/');
            const std::string id = tail.substr(0, slash);
            const std::string action = slash == std::string::npos ? std::string() : tail.substr(slash + 1);
            if (action == "pay") pay(id);
            if (action == "decline") decline(id);
            // Read after the action, so the answer shows its effect. Without an action this is a
            // plain look at the order, which is how the checkout script gets the amount to show.
            const auto made = order(id);
            if (!made) {
                gatewaySendJson(res, Json{{"message", "No such order"}}, 404);
                return;
            }
            gatewaySendJson(res, Json{{"id", made->id},
                                      {"amount", made->amount},
                                      {"currency", made->currency},
                                      {"status", statusName(made->status)}});
            return;
        }
        res.status = 404;
        res.set_content("not found", "text/plain");
    });
}

}  // namespace sandbox
