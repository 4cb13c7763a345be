#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "sandbox_test_client.h"
#include "tools/sandbox/payment_gateway.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

// The gateway prices an order from its own table, whatever the app asks; a known coupon takes its
// percentage off to the paisa, an unknown one nothing.
TEST(PaymentGatewayTest, PricesFromItsTableAndTakesAKnownCouponOff) {
    QTemporaryDir dir;
    sandbox_test::writeFile(dir.path().toStdString(), "gateway/gateway.json", R"({
        "default_price": "499.00",
        "prices": {"2:202": "49.00", "4:3": "29.99"},
        "coupons": {"SAVE10": 10}
    })");
    sandbox::PaymentGateway gateway;
    gateway.loadFixtures(dir.path().toStdString());
    const struct {
        const char* type;
        const char* id;
        const char* coupon;
        const char* amount;
    } cases[] = {
        {"2", "202", "", "49.00"},     {"2", "202", "SAVE10", "44.10"}, {"2", "202", "save10", "49.00"},
        {"4", "3", "SAVE10", "26.99"}, {"9", "9", "", "499.00"},        {"9", "9", "SAVE10", "449.10"},
    };
    for (const auto& c : cases) {
        const std::string id = gateway.createOrder(c.type, c.id, false, c.coupon);
        ASSERT_TRUE(gateway.order(id).has_value());
        EXPECT_EQ(gateway.order(id)->amount, c.amount) << c.type << ":" << c.id << " " << c.coupon;
    }
}

// The app posts its order as a multipart form: the item named there prices it.
TEST(PaymentGatewayTest, AnOrderPostedAsAMultipartFormIsPricedByItsItem) {
    QTemporaryDir dir;
    sandbox_test::writeFile(dir.path().toStdString(), "gateway/gateway.json",
                            R"({"default_price": "499.00", "prices": {"2:101": "299.00"}})");
    sandbox::SandboxServer server;
    sandbox::PaymentGateway gateway;
    gateway.loadFixtures(dir.path().toStdString());
    gateway.mountOn(server);
    server.start();
    httplib::Client client("127.0.0.1", server.port());
    const httplib::MultipartFormDataItems form{{"itemtype", "2", "", ""}, {"itemid", "101", "", ""}};
    const auto answer = client.Post("/post/createorderv2", form);
    ASSERT_TRUE(answer);
    EXPECT_EQ(nlohmann::json::parse(answer->body)["amount"], "299.00");
    ASSERT_EQ(gateway.orderIds().size(), 1u);
    EXPECT_EQ(gateway.order(gateway.orderIds().front())->itemId, "101");
    server.stop();
}

// A QR code is an order: its status is unpaid until the order is paid (as scanning it would), and
// the purchases list is the paid orders, newest first, before the earlier purchases of the folder.
// A route a test adds afterwards still answers in place of the gateway's.
TEST(PaymentGatewayTest, QrStatusAndPurchasesFollowThePaidOrders) {
    using Json = nlohmann::ordered_json;
    QTemporaryDir dir;
    const std::string data = dir.path().toStdString();
    sandbox_test::writeFile(data, "gateway/gateway.json", R"({"titles": {"1:42": "Algebra"}})");
    sandbox_test::writeFile(data, "gateway/purchases.json", R"([{"purchaseid": "9001", "itemid": "701"}])");
    sandbox::SandboxServer server(data);
    sandbox::PaymentGateway gateway;
    gateway.loadFixtures(data);
    gateway.mountOn(server);
    server.start();
    const auto url = [&](const std::string& path) { return QString::fromStdString(server.baseUrl() + path); };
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
        EXPECT_EQ(made["data"]["qr_code"], server.baseUrl() + "files/payments/qr_code.png");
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
    EXPECT_EQ(rows[0]["coursedt"][0]["course_name"], "Order " + second) << "no title in the table";
    EXPECT_FALSE(rows[1]["datetime"].get<std::string>().empty());

    // A declined order never shows.
    const std::string declined = qr("44");
    gateway.decline(declined);
    EXPECT_EQ(paid(declined), false);
    EXPECT_EQ(purchaseIds().size(), 3u);

    server.addRoute("GET", "get/get_all_purchases",
                    sandbox::SandboxResponse::envelope(200, "own", Json::array()));
    EXPECT_TRUE(purchaseIds().empty());
    server.stop();
}

}  // namespace
