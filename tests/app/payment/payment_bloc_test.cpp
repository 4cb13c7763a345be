/*
 * Checks PaymentBloc from both sides: the states it emits and the requests that reach the sandbox.
 * A test sends an event through run(), which waits for a state of the expected kind, and then
 * looks at the recorded requests for fields, order and count. Coupons, credits and user data lie
 * in LocalRepo, so one event can change what a later one sends. Several tests depend on that,
 * which makes the order of their events part of the check.
 */
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "tests/app/payment/payment_fixture.h"

namespace payment_bloc_test {
namespace {

using Json = nlohmann::ordered_json;
using namespace app;
using payment_test::PaymentStates;

class PaymentBlocTest : public payment_test::PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // The base SetUp runs first because the bloc is built on the fixture's network. The
        // recorder comes last, since it needs a bloc to follow.
        bloc = std::make_shared<PaymentBloc>(network);
        states = std::make_unique<PaymentStates>(*bloc);
    }
    void TearDown() override {
        // The reverse of SetUp: the recorder goes before the bloc it follows, and the bloc before
        // the base fixture is taken down.
        states.reset();
        bloc.reset();
        PaymentTest::TearDown();
    }

    // Adds `event` and waits for a state of kind S after it.
    template <typename S>
    std::optional<S> run(PaymentEvent event) {
        // Earlier events may have left states of the same kind in the record, so only a growing
        // count shows that this event was answered. If none comes, the result is nullopt and the
        // caller's ASSERT_TRUE fails; if several come, the last is returned.
        const std::size_t before = states->all<S>().size();
        bloc->add(std::move(event));
        settle([&] { return states->all<S>().size() > before; });
        idle();
        const std::vector<S> found = states->all<S>();
        if (found.size() <= before) return std::nullopt;
        return found.back();
    }

    std::shared_ptr<PaymentBloc> bloc;
    std::unique_ptr<PaymentStates> states;
};

TEST_F(PaymentBlocTest, EachOperationSendsItsFieldsInOrder) {
    configure([](ConfigurationModel& c) { c.basic.PAYMENT_GATEWAY = PaymentGateway::cashfree; });
    CommonPaymentModel model = item("101", "299");
    model.isBookSelected = true;

    ASSERT_TRUE(run<PurchaseCreated>(CreatePurchase{model, u"0"_qs}));
    ASSERT_TRUE(run<IndividualOrderCreated>(CreateIndividualOrder{model, u"77"_qs}));
    // Plan and instalment are both given here, so their fields appear in the request;
    // ACouponIsTrimmedUpperCasedAndToldApartWhenRefused leaves them empty and expects no such
    // fields.
    ASSERT_TRUE(run<DiscountApplied>(ApplyDiscount{u"SAVE10"_qs, u"2"_qs, u"101"_qs, u"5"_qs, u"1,2"_qs}));
    ASSERT_TRUE(
        run<PaymentAddressSaved>(SavePaymentAddressDetails{Json{{"pincode", "110001"}, {"city", "Delhi"}}}));
    CommonPaymentModel free = item("102", "0");
    ASSERT_TRUE(run<PaymentSuccess>(BuyForFree{free, std::nullopt, Json::object()}));

    using Names = std::vector<std::string>;
    const struct {
        const char* path;
        Names fields;
    } cases[] = {
        {"post/purchaseapiv5",
         {"userid", "itemid", "transactionid", "itemtype", "amount", "is_studymaterial_selected",
          "is_book_selected", "pricing_plan_id", "corbenny_teacher_id"}},
        {"post/createorderv2",
         {"gatewayType", "currency", "userid", "itemid", "itemtype", "coupon_code", "address_id",
          "is_studymaterial_selected", "is_book_selected", "upsell_items", "installment_no",
          "pricing_plan_id", "corbenny_teacher_id", "is_extended", "is_testpass_selected",
          "test_pass_mandatory"}},
        {"get/discount_coupon",
         {"coupon_code", "user_id", "item_type", "item_id", "pricing_plan_id", "installment_no"}},
        {"post/savepaymentaddressdetails", {"pincode", "city", "name"}},
        {"post/add_free_purchase", {"coupon_code", "pricing_plan_id", "item_type", "item_id", "address_id"}},
    };
    // Names are compared as lists, so a field that is missing, added or moved fails the case. Each
    // path must have been called exactly once.
    for (const auto& c : cases) {
        const auto sent = requestsOf(c.path);
        ASSERT_EQ(sent.size(), 1u) << c.path;
        EXPECT_EQ(fieldNames(sent[0]), c.fields) << c.path;
    }
    const auto purchase = requestsOf("post/purchaseapiv5")[0];
    EXPECT_EQ(purchase.param("userid"), "42");
    EXPECT_EQ(purchase.param("itemtype"), "2");
    EXPECT_EQ(purchase.param("is_book_selected"), "1");
    // The item has no pricing plan, which is sent as -1 and not left out.
    EXPECT_EQ(purchase.param("pricing_plan_id"), "-1");
    const auto order = requestsOf("post/createorderv2")[0];
    EXPECT_EQ(order.param("gatewayType"), "cashfree");
    EXPECT_EQ(order.param("currency"), "INR");
    EXPECT_EQ(order.param("test_pass_mandatory"), "null");  // the stored text of a key the server left out
    // The item was made with 299, so 499.5 shows that the state carries the order's own amount.
    EXPECT_EQ(states->all<IndividualOrderCreated>().back().order.amount.text(), "499.5");
    // The event gave only pincode and city; the bloc adds the name from the stored user.
    EXPECT_EQ(requestsOf("post/savepaymentaddressdetails")[0].param("name"), LocalRepo::getUserData()->name);
    const auto freeRequest = requestsOf("post/add_free_purchase")[0];
    // No address was given, so the field is present but empty.
    EXPECT_EQ(freeRequest.param("address_id"), "");
    EXPECT_EQ(freeRequest.param("pricing_plan_id"), "-1");
}

TEST_F(PaymentBlocTest, OrdersGoToTheHomeBaseAndSubscriptionsToTheirOwnPath) {
    configure();
    // A linked institute's base is current: orders must still reach the institute's own.
    FlavorConfig::instance().baseUrl = u"http://127.0.0.1:9/"_qs;
    CommonPaymentModel once = item("101", "299", PaymentItemType::course);
    // A copy that differs only in its subscription plan, so the plan alone decides which of the
    // two paths is called.
    CommonPaymentModel plan = once;
    SubscriptionPlan subscription;
    subscription.rzpPlanId = "plan_77";
    subscription.price = "2999";
    plan.subscriptionPlan = subscription;

    ASSERT_TRUE(run<IndividualOrderCreated>(CreateIndividualOrder{once, std::nullopt}));
    const auto subscribed = run<IndividualOrderCreated>(CreateIndividualOrder{plan, std::nullopt});
    ASSERT_TRUE(subscribed);
    EXPECT_EQ(subscribed->order.subscriptionId, std::optional<std::string>("sub_sandbox_2001"));

    const auto oneTime = requestsOf("post/createorderv2");
    const auto recurring = requestsOf("post/createSubscriptionForPayment");
    ASSERT_EQ(oneTime.size(), 1u);
    ASSERT_EQ(recurring.size(), 1u);
    EXPECT_FALSE(oneTime[0].param("subscription_plan_id"));
    EXPECT_EQ(recurring[0].param("subscription_plan_id"), "plan_77");
    // Without an address id the field is left out of an order, whereas a free purchase sends it
    // empty.
    EXPECT_FALSE(oneTime[0].param("address_id"));
}

TEST_F(PaymentBlocTest, AnOrderWithoutTheInstitutesSettingsFails) {
    // configure() is deliberately not called. The order must fail before anything is sent, not
    // after a refused request.
    EXPECT_TRUE(run<PaymentError>(CreateIndividualOrder{item("101", "299"), std::nullopt}));
    EXPECT_TRUE(requestsOf("post/createorderv2").empty());
}

TEST_F(PaymentBlocTest, ACouponIsTrimmedUpperCasedAndToldApartWhenRefused) {
    // Only a request with the code BROKEN gets this 500, so the other codes in the test keep their
    // usual answers.
    answer("GET", "get/discount_coupon", Json{{"status", 500}, {"message", "down"}},
           Json{{"coupon_code", "BROKEN"}}, 500);
    const auto applied = run<DiscountApplied>(ApplyDiscount{u" save10 "_qs, u"2"_qs, u"101"_qs, {}, {}});
    ASSERT_TRUE(applied);
    // " save10 " becomes "SAVE10". The request below must already carry the cleaned code, not only
    // the state.
    EXPECT_EQ(json::textForm(*applied->coupon.couponCode), "SAVE10");
    const auto sent = requestsOf("get/discount_coupon");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].param("coupon_code"), "SAVE10");
    EXPECT_FALSE(sent[0].param("pricing_plan_id"));
    EXPECT_FALSE(sent[0].param("installment_no"));
    // Kept for this item only.
    EXPECT_TRUE(LocalRepo::getDiscountModel(PaymentBloc::couponItemKey(u"2"_qs, u"101"_qs)));
    EXPECT_FALSE(LocalRepo::getDiscountModel(PaymentBloc::couponItemKey(u"2"_qs, u"102"_qs)));

    const auto refused = run<DiscountFailed>(ApplyDiscount{u"ABC"_qs, u"2"_qs, u"101"_qs, {}, {}});
    ASSERT_TRUE(refused);
    // A code the server turns down is a DiscountFailed with a short text for the user; a server
    // that fails is a DiscountError that quotes the request.
    EXPECT_EQ(refused->message, u"Invalid Coupon"_qs);
    const auto broken = run<DiscountError>(ApplyDiscount{u"BROKEN"_qs, u"2"_qs, u"101"_qs, {}, {}});
    ASSERT_TRUE(broken);
    // Only the beginning is compared, as the server's response follows it. The absent plan and
    // instalment do not show up in the quoted request either.
    EXPECT_TRUE(broken->message.startsWith(
        u"Request : => {coupon_code: BROKEN, user_id: 42, item_type: 2, item_id: 101}\n Response : \n =>"_qs))
        << broken->message.toStdString();
}

TEST_F(PaymentBlocTest, ACouponChosenOnTheCoursePageIsAppliedOnce) {
    LocalRepo::setAppliedCoupon("101",
                                Json{{"coupon_code", "SAVE10"}, {"expiry_date", "2030-12-31 23:59:59"}});
    const CheckPreAppliedCoupons check{u"1"_qs, u"101"_qs, {}, {}};
    ASSERT_TRUE(run<DiscountApplied>(check));
    // Using the coupon removes it from storage, so the same check has nothing to apply the second
    // time.
    EXPECT_FALSE(LocalRepo::getAppliedCoupon("101"));
    bloc->add(check);
    // Nothing is expected to happen, so there is no state to wait for. The extra 50 ms give an
    // unwanted second request time to arrive before the count is taken.
    idle();
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(requestsOf("get/discount_coupon").size(), 1u);
}

TEST_F(PaymentBlocTest, CreditsLeaveAtLeastTenToPay) {
    // At least 10 must remain payable. 500 credits on 300 use 290 and leave 10; 50 credits on 300
    // are used up and leave 250. On an amount of 10 nothing can be taken off, which gives
    // InsufficientCredits, as does an empty balance. The balance "12.5" is an error and is not
    // rounded.
    const struct {
        const char* credits;
        long amount;
        const char* left;  // null: no credits usable
        const char* used;
        bool fails;
    } cases[] = {
        {"500", 300, "10.0", "290.0", false},  {"50", 300, "250.0", "50.0", false},
        {"500", 10, nullptr, nullptr, false},  {"", 300, nullptr, nullptr, false},
        {"12.5", 300, nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        storeCredits(c.credits);
        // Clears the credits applied in the case before. The count is taken only after idle(), so
        // that states from this event are not mistaken for the answer to ApplyCredits.
        bloc->add(RemoveCredits{});
        idle();
        const auto before = states->states.size();
        bloc->add(ApplyCredits{Money::whole(c.amount)});
        settle([&] {
            const auto& last = states->states.back();
            // At least two new states are needed, the last of them not Processing; otherwise the
            // wait could end on the step in between.
            return states->states.size() > before + 1 && !std::holds_alternative<Processing>(last);
        });
        const PaymentState& last = states->states.back();
        if (c.fails) {
            EXPECT_TRUE(std::holds_alternative<PaymentError>(last)) << c.credits;
        } else if (!c.left) {
            EXPECT_TRUE(std::holds_alternative<InsufficientCredits>(last)) << c.credits << " on " << c.amount;
        } else {
            const auto* applied = std::get_if<CreditsApplied>(&last);
            ASSERT_TRUE(applied) << c.credits;
            EXPECT_EQ(applied->amountLeft.text(), c.left);
            EXPECT_EQ(applied->creditsUsed.text(), c.used);
        }
    }
}

TEST_F(PaymentBlocTest, ARefusedAddressIsAnErrorAndAFreeStoreItemSavesItsAddressFirst) {
    // The sandbox refuses this PIN code and accepts 110001.
    const Json refusedAddress{{"pincode", "000000"}};
    const auto refused = run<PaymentError>(SavePaymentAddressDetails{refusedAddress});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, u"We do not deliver to this PIN code yet"_qs);

    const Json address{{"pincode", "110001"}};
    CommonPaymentModel store = item("102", "0", PaymentItemType::store);
    ASSERT_TRUE(run<PaymentSuccess>(BuyForFree{store, std::nullopt, address}));
    CommonPaymentModel course = item("201", "0", PaymentItemType::course);
    ASSERT_TRUE(run<PaymentSuccess>(BuyForFree{course, std::nullopt, address}));

    // Lists both kinds of request in the order they arrived, with "-" for a missing address_id, so
    // that missing and empty can be told apart.
    std::vector<std::string> order;
    for (const auto& request : server.requests())
        if (request.path == "/post/savepaymentaddressdetails" || request.path == "/post/add_free_purchase")
            order.push_back(std::string(request.routePath()) + " " +
                            request.param("address_id").value_or("-"));
    // First comes the refused address, then the store item's address and its purchase with the id
    // 77 it was given. The course was handed the same address but saves none, and its purchase has
    // an empty id, hence the trailing space.
    const std::vector<std::string> expected{"post/savepaymentaddressdetails -",
                                            "post/savepaymentaddressdetails -", "post/add_free_purchase 77",
                                            "post/add_free_purchase "};
    EXPECT_EQ(order, expected);
}

TEST_F(PaymentBlocTest, AFreeStoreItemWhoseAddressIsRefusedIsNotBought) {
    CommonPaymentModel store = item("102", "0", PaymentItemType::store);
    const auto failed = run<PaymentError>(BuyForFree{store, std::nullopt, Json{{"pincode", "000000"}}});
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, u"We do not deliver to this PIN code yet"_qs);
    // The refused address ends the whole purchase; the store item must not be bought without one.
    EXPECT_TRUE(requestsOf("post/add_free_purchase").empty());
}

TEST_F(PaymentBlocTest, TheServerRefusingAFreePurchaseIsAnErrorWithItsMessage) {
    // For item 999 the body is a bare string with no message field, so the bloc has to fall back
    // on its own text. Item 101 is refused with a message, which must reach the user unchanged.
    answer("POST", "post/add_free_purchase", Json("gateway timeout"), Json{{"item_id", "999"}}, 504);
    const auto refused = run<PaymentError>(BuyForFree{item("101", "0"), std::nullopt, Json::object()});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, u"This item is not free: please pay for it"_qs);
    const auto broken = run<PaymentError>(BuyForFree{item("999", "0"), std::nullopt, Json::object()});
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->message, PaymentBloc::transactionFailed);
    EXPECT_TRUE(states->all<PaymentSuccess>().empty());
}

TEST_F(PaymentBlocTest, ACouponAppliedToOneItemIsNeverSentWithAnother) {
    configure();
    CommonPaymentModel first = item("101", "299");
    CommonPaymentModel second = item("202", "49");
    ASSERT_TRUE(run<DiscountApplied>(ApplyDiscount{u"SAVE10"_qs, u"2"_qs, u"101"_qs, {}, {}}));
    // The other item is ordered first, so the second order also shows that the coupon was neither
    // used up nor cleared by an order it does not belong to.
    ASSERT_TRUE(run<IndividualOrderCreated>(CreateIndividualOrder{second, std::nullopt}));
    ASSERT_TRUE(run<IndividualOrderCreated>(CreateIndividualOrder{first, std::nullopt}));
    const auto orders = requestsOf("post/createorderv2");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].param("coupon_code"), "");
    EXPECT_EQ(orders[1].param("coupon_code"), "SAVE10");
}

}  // namespace
}  // namespace payment_bloc_test
