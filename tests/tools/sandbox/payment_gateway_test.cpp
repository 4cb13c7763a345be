#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "sandbox_test_client.h"
#include "tools/sandbox/payment_gateway.h"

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

}  // namespace
