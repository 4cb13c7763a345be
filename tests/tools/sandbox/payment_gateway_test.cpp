#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "sandbox_test_client.h"
#include "tools/sandbox/payment_gateway.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using Json = nlohmann::ordered_json;

// A data folder whose gateway sells `items` (the fixture's "items") and whose coupon routes
// offer SAVE10 (10 %), CAP50 (10 %, at most 50), FLAT100 and FREE100.
std::string sellingFolder(const QTemporaryDir& dir, const Json& items) {
    const std::string data = dir.path().toStdString();
    sandbox_test::writeFile(data, "gateway/gateway.json", Json{{"items", items}}.dump());
    Json routes = Json::array();
    const Json coupons{{"SAVE10", {{"percent_off", "10"}, {"flat_price", "0"}}},
                       {"CAP50", {{"percent_off", "10"}, {"maxdiscount", "50"}}},
                       {"FLAT100", {{"percent_off", "0"}, {"flat_price", "100"}}},
                       {"FREE100", {{"percent_off", "100"}}}};
    for (const auto& [code, fields] : coupons.items()) {
        Json discount = fields;
        discount["coupon_code"] = code;
        routes.push_back({{"method", "GET"},
                          {"path", "get/discount_coupon"},
                          {"match", {{"coupon_code", code}}},
                          {"body", {{"status", "200"}, {"discount", discount}}}});
    }
    sandbox_test::writeFile(data, "payments.json", routes.dump());
    return data;
}

// A sandbox that serves `data` with its gateway mounted, on a free port.
struct ServedGateway {
    explicit ServedGateway(const std::string& data) : server(data) {
        gateway.loadFixtures(data);
        gateway.mountOn(server);
        server.start();
    }
    ~ServedGateway() { server.stop(); }
    QString url(const std::string& path) const { return QString::fromStdString(server.baseUrl() + path); }

    sandbox::SandboxServer server;
    sandbox::PaymentGateway gateway;
};

// The gateway prices an order as the app's payment sheet totals it, to the paisa: the item's
// price or its plan's, subscription's, instalments', extension's or posted product's; a coupon
// off (rounded up, capped, the total rounded up), else the credits; the kicker, the fee and the
// add-ons on top. What it does not sell it refuses, never pricing it at a default.
TEST(PaymentGatewayTest, PricesAnOrderAsThePaymentSheetTotalsIt) {
    QTemporaryDir dir;
    const std::string data = sellingFolder(
        dir, {{"4:202", {{"price", "49"}}},
              {"4:7", {{"price", "499.99"}}},
              {"10:42", {{"price", "1180"}, {"plans", {{"422", "2360"}}}, {"upsells", {{"u1", "199"}}}}},
              {"10:43",
               {{"price", "4500"},
                {"installments", {{"3", "1500"}, {"4", "1500.5"}}},
                {"subscriptions", {{"plan_43", "500"}}}}},
              {"1:701", {{"extension", "999"}, {"kicker", "18"}, {"handling", "20"}}},
              {"1:9", {{"price", "1000"}}},
              {"2:5", {{"price", "300"}}},
              {"5:103", {{"unit", "199.50"}, {"shipping", "40"}}}});
    sandbox::PaymentGateway gateway;
    gateway.loadFixtures(data);
    using Ask = sandbox::GatewayPriceList::Ask;
    const struct {
        Ask ask;
        const char* amount;
    } cases[] = {
        {{.itemType = "4", .itemId = "202"}, "49.00"},
        {{.itemType = "4", .itemId = "202", .couponCode = "SAVE10"}, "44.00"},
        {{.itemType = "4", .itemId = "202", .couponCode = "save10"}, "49.00"},
        {{.itemType = "4", .itemId = "202", .couponCode = "FREE100"}, "0.00"},
        {{.itemType = "4", .itemId = "7", .couponCode = "SAVE10"}, "450.00"},
        {{.itemType = "1", .itemId = "9", .couponCode = "CAP50"}, "950.00"},
        {{.itemType = "10", .itemId = "42", .couponCode = "FLAT100"}, "1080.00"},
        {{.itemType = "10", .itemId = "42", .pricingPlanId = "422", .upsellItems = "u1"}, "2559.00"},
        {{.itemType = "10", .itemId = "43", .installmentNo = "3,4"}, "3000.50"},
        {{.itemType = "10", .itemId = "43", .subscriptionPlanId = "plan_43"}, "500.00"},
        {{.itemType = "1", .itemId = "701", .extended = true}, "1199.00"},
        {{.itemType = "1", .itemId = "701", .couponCode = "FLAT100", .extended = true}, "1081.00"},
        {{.itemType = "2", .itemId = "5", .referCredits = "290.0"}, "10.00"},
        {{.itemType = "5", .itemId = "103"}, "240.00"},
        {{.itemType = "5", .itemId = "103", .quantity = 3}, "639.00"},
    };
    for (const auto& c : cases) {
        const std::string id = gateway.createOrder(c.ask, false);
        EXPECT_EQ(gateway.order(id)->amount, c.amount)
            << c.ask.itemType << ":" << c.ask.itemId << " " << c.ask.couponCode << c.ask.pricingPlanId
            << c.ask.installmentNo;
    }
    const Ask refused[] = {{.itemType = "2", .itemId = "202"},
                           {.itemType = "10", .itemId = "42", .pricingPlanId = "999"},
                           {.itemType = "10", .itemId = "43", .installmentNo = "9"},
                           {.itemType = "10", .itemId = "42", .upsellItems = "u9"}};
    for (const Ask& ask : refused) EXPECT_THROW(gateway.createOrder(ask, false), std::invalid_argument);
    EXPECT_EQ(gateway.orderIds().size(), std::size(cases)) << "a refused order is never made";
}

// The app posts its order as a multipart form: the item named there prices it, and one the
// institute does not sell is refused with the reason.
TEST(PaymentGatewayTest, AnOrderPostedAsAMultipartFormIsPricedByItsItem) {
    QTemporaryDir dir;
    ServedGateway served(sellingFolder(dir, {{"2:101", {{"price", "299"}}}}));
    sandbox::PaymentGateway& gateway = served.gateway;
    httplib::Client client("127.0.0.1", served.server.port());
    const httplib::MultipartFormDataItems form{{"itemtype", "2", "", ""}, {"itemid", "101", "", ""}};
    const auto answer = client.Post("/post/createorderv2", form);
    ASSERT_TRUE(answer);
    EXPECT_EQ(nlohmann::json::parse(answer->body)["amount"], "299.00");
    ASSERT_EQ(gateway.orderIds().size(), 1u);
    EXPECT_EQ(gateway.order(gateway.orderIds().front())->itemId, "101");
    const auto unknown =
        client.Post("/post/createorderv2", {{"itemtype", "4", "", ""}, {"itemid", "101", "", ""}});
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 400);
    EXPECT_EQ(nlohmann::json::parse(unknown->body)["message"], "The institute sells no item 4:101");
    EXPECT_EQ(gateway.orderIds().size(), 1u);
}

// A QR code is an order: its status is unpaid until the order is paid (as scanning it would), and
// the purchases list is the paid orders, newest first, before the earlier purchases of the folder.
// A route a test adds afterwards still answers in place of the gateway's.
TEST(PaymentGatewayTest, QrStatusAndPurchasesFollowThePaidOrders) {
    QTemporaryDir dir;
    const std::string data = sellingFolder(dir, {{"1:42", {{"title", "Algebra"}, {"price", "499"}}},
                                                 {"1:43", {{"price", "499"}}},
                                                 {"1:44", {{"title", "Geometry"}, {"price", "499"}}}});
    sandbox_test::writeFile(data, "gateway/purchases.json", R"([{"purchaseid": "9001", "itemid": "701"}])");
    ServedGateway served(data);
    sandbox::SandboxServer& server = served.server;
    sandbox::PaymentGateway& gateway = served.gateway;
    const auto url = [&](const std::string& path) { return served.url(path); };
    const auto json = [](const sandbox_test::HttpReply& reply) {
        return Json::parse(reply.body.toStdString());
    };
    const auto purchaseIds = [&] {
        std::vector<std::string> ids;
        const Json list = json(sandbox_test::send("GET", url("get/get_all_purchases")));
        for (const Json& row : list["data"]) ids.push_back(row["purchaseid"].get<std::string>());
        return ids;
    };
    const auto qr = [&](const std::string& itemId) {
        const Json made = json(sandbox_test::send(
            "POST", url("post/createQRCodeForPayment"), {{"Content-Type", "application/json"}},
            QByteArray::fromStdString(Json{{"itemid", itemId}, {"itemtype", "1"}}.dump())));
        EXPECT_EQ(made["data"]["qr_code"],
                  server.baseUrl() + "gateway/qr/" + made["data"]["id"].get<std::string>() + ".svg");
        return made["data"]["id"].get<std::string>();
    };
    const auto paid = [&](const std::string& id) {
        return json(sandbox_test::send("GET", url("get/checkPaymentStatusForQRCode?qrCodeId=" + id)))["data"];
    };

    const std::string first = qr("42");
    const std::string second = qr("43");
    EXPECT_EQ(paid(first), false);
    EXPECT_EQ(paid("unknown"), false);
    EXPECT_EQ(purchaseIds(), (std::vector<std::string>{"9001"}));

    gateway.pay(second);
    EXPECT_EQ(paid(second), true);
    EXPECT_EQ(paid(first), false);
    gateway.pay(first);
    EXPECT_EQ(purchaseIds(), (std::vector<std::string>{second, first, "9001"}));
    const Json rows = json(sandbox_test::send("GET", url("get/get_all_purchases")))["data"];
    EXPECT_EQ(rows[1]["coursedt"][0]["course_name"], "Algebra");
    EXPECT_EQ(rows[0]["coursedt"][0]["course_name"], "1:43") << "no title in the price list";
    EXPECT_EQ(rows[1]["is_invoice_signed"], "1");
    EXPECT_FALSE(rows[1]["datetime"].get<std::string>().empty());

    // A declined order never shows.
    const std::string declined = qr("44");
    gateway.decline(declined);
    EXPECT_EQ(paid(declined), false);
    EXPECT_EQ(purchaseIds().size(), 3u);

    server.addRoute("GET", "get/get_all_purchases",
                    sandbox::SandboxResponse::envelope(200, "own", Json::array()));
    EXPECT_TRUE(purchaseIds().empty());
}

// What the student has of an order beyond the app: the QR code's picture names the item, the
// amount and the page that pays it; a bare POST (as `curl -X POST` sends it) pays it too; a
// paid order has its invoice; a free purchase is granted only when the price list makes it free;
// a posted product's quantity comes with its saved delivery address.
TEST(PaymentGatewayTest, TheStudentCanPayAQrCodeAndEveryPurchaseHasItsInvoice) {
    QTemporaryDir dir;
    const std::string data =
        sellingFolder(dir, {{"4:202", {{"title", "Geometry Formula Sheet"}, {"price", "49"}}},
                            {"5:103", {{"unit", "199.50"}, {"shipping", "40"}}}});
    ServedGateway served(data);
    sandbox::PaymentGateway& gateway = served.gateway;
    const auto url = [&](const std::string& path) { return served.url(path); };
    const auto post = [&](const std::string& path, const Json& body) {
        return sandbox_test::send("POST", url(path), {{"Content-Type", "application/json"}},
                                  QByteArray::fromStdString(body.dump()));
    };

    const Json qr = Json::parse(
        post("post/createQRCodeForPayment", {{"itemid", "202"}, {"itemtype", "4"}, {"coupon_code", "SAVE10"}})
            .body.toStdString())["data"];
    const std::string id = qr["id"];
    const sandbox_test::HttpReply picture = sandbox_test::send("GET", QString::fromStdString(qr["qr_code"]));
    EXPECT_EQ(picture.header("Content-Type"), "image/svg+xml");
    for (const std::string& part :
         {std::string("Geometry Formula Sheet"), std::string("INR 44.00"), "gateway/scan/" + id})
        EXPECT_TRUE(picture.body.contains(QByteArray::fromStdString(part))) << part;
    EXPECT_TRUE(sandbox_test::send("GET", url("gateway/scan/" + id)).body.contains("INR 44.00"));
    EXPECT_EQ(sandbox_test::send("GET", url("gateway/invoices/" + id)).status, 404) << "not paid yet";

    httplib::Client bare("127.0.0.1", served.server.port());
    const auto paid = bare.Post("/gateway/orders/" + id + "/pay");
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->status, 200);
    EXPECT_TRUE(gateway.isPaid(id));
    const Json invoiceLink = Json::parse(
        sandbox_test::send("GET", url("purchases/generate-invoice-url?purchaseId=" + id)).body.toStdString());
    const sandbox_test::HttpReply invoice =
        sandbox_test::send("GET", QString::fromStdString(invoiceLink["data"]["url"]));
    EXPECT_TRUE(invoice.body.contains("Geometry Formula Sheet") && invoice.body.contains("INR 44.00"))
        << invoice.body.toStdString();

    const auto free = [&](const char* coupon) {
        return sandbox_test::send(
            "POST", url("post/add_free_purchase"), {{"Content-Type", "application/x-www-form-urlencoded"}},
            QByteArray("item_type=4&item_id=202&pricing_plan_id=-1&coupon_code=") + coupon);
    };
    EXPECT_EQ(free("").status, 400);
    EXPECT_EQ(free("FREE100").status, 200);
    const Json rows =
        Json::parse(sandbox_test::send("GET", url("get/get_all_purchases")).body.toStdString())["data"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["coursedt"][0]["course_name"], "Geometry Formula Sheet");

    const Json saved =
        Json::parse(post("post/savepaymentaddressdetails", {{"pincode", "110001"}, {"quantity", "3"}})
                        .body.toStdString());
    const Json order = Json::parse(
        post("post/createorderv2",
             {{"itemtype", "5"}, {"itemid", "103"}, {"address_id", std::to_string(saved["data"].get<int>())}})
            .body.toStdString());
    EXPECT_EQ(order["amount"], "639.00");
}

}  // namespace
