#pragma once

#include <functional>
#include <string>

#include "app/base/timer_seam.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/payments/fake_gateway_checkout.h"
#include "tests/app/payment/payment_fixture.h"
#include "tools/sandbox/payment_gateway.h"

namespace checkout_test {

using Json = nlohmann::ordered_json;

// The payment fixture with the sandbox's gateway stand-in mounted: the orders it makes, its
// checkout pages, the orders' status and their cancellation.
class CheckoutTest : public payment_test::PaymentTest {
public:
    void SetUp() override {
        PaymentTest::SetUp();
        // The items the cases buy, as the institute prices them.
        sandbox::GatewayPriceList::Item guide;
        guide.price = "299";
        guide.subscriptions = {{"plan_sandbox_3", "299"}};
        gateway.setItem("2", "101", guide);
        gateway.setPrice("5", "101", "998");
        gateway.setPrice("1", "42", "1180");
        gateway.mountOn(server);
        configure();
    }
    void TearDown() override {
        platform::FakeGatewayCheckout::reset();
        app::TimerSeam::setManual(false);
        PaymentTest::TearDown();
    }

    static void storeCoupon(const app::CommonPaymentModel& model) {
        app::LocalRepo::setDiscountModel(app::PaymentBloc::couponItemKey(model),
                                         Json{{"id", "9"},
                                              {"coupon_code", "SAVE10"},
                                              {"percent_off", "10"},
                                              {"expiry_date", "2030-12-31 23:59:59"}});
    }
    // Runs `step`, waits until the sandbox has a request more, then lets the app settle.
    void afterRequest(const std::function<void()>& step,
                      std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
        const auto before = server.requests().size();
        step();
        testing_support::waitUntil([&] { return server.requests().size() > before; }, timeout);
        idle();
    }
    static bool couponStored(const app::CommonPaymentModel& model) {
        return app::LocalRepo::getDiscountModel(app::PaymentBloc::couponItemKey(model)).has_value();
    }
    static void storeCart() { app::LocalRepo::updateCart(Json{{"items", Json::array()}}); }
    static bool cartStored() { return app::LocalRepo::getCartData().has_value(); }

    sandbox::PaymentGateway gateway;
};

}  // namespace checkout_test
