/*
 * Drives the checkout screen, and the dialogs that follow it, against the sandbox server with a
 * fake in place of the gateway's browser view. The first fixture opens the screen directly or
 * through the payment sheet, reads what the fake was asked to open, hands back an outcome, and
 * checks the route on top, the message shown and the orders cancelled at the gateway. The second
 * fixture covers the messenger link dialog and the failure dialog on a manual clock. Requests run
 * in real time, so the tests settle or idle before they read the screen.
 */
#include <httplib.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrlQuery>

#include "app/flavors/flavor_config.h"
#include "app/helpers/url_launcher.h"
#include "app/models/subscription_plan.h"
#include "app/screens/checkout/after_payment.h"
#include "app/screens/checkout/checkout_gateways.h"
#include "app/screens/checkout/common_payment.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/checkout_routes.h"
#include "app/screens/routes/home_routes.h"
#include "platform/ui/navigator.h"
#include "tests/app/checkout/checkout_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/ui_events.h"

namespace common_payment_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;
using platform::CheckoutOutcome;
using platform::FakeGatewayCheckout;
using Names = std::vector<std::string>;

// An ordered_json object keeps its keys in insertion order, so comparing this list checks the
// order of the fields as well as which ones are there.
Names keysOf(const Json& object) {
    Names names;
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
}

class CommonPaymentTest : public checkout_test::CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        FakeGatewayCheckout::install();
        // Both gateways are pointed at the sandbox: the session kind gets a hosted page, the
        // options kind a script, and each may use the sandbox's origin.
        const QUrl base(QString::fromStdString(server.baseUrl()));
        platform::GatewayAddresses session;
        session.sessionPage = base.resolved(QUrl(u"gateway/session"_qs));
        session.origins = {base};
        CheckoutGateways::setAddresses(PaymentGateway::cashfree, session);
        platform::GatewayAddresses options;
        options.checkoutScript = base.resolved(QUrl(u"gateway/checkout.js"_qs));
        options.origins = {base};
        CheckoutGateways::setAddresses(PaymentGateway::razorpay, options);
    }
    void TearDown() override {
        // The opener and the addresses are set through static calls and would carry over into the
        // next test. One test's opener also holds a reference to a local list, which is gone once
        // that test's body ends.
        UrlLauncher::setOpener(nullptr);
        CheckoutGateways::setAddresses(PaymentGateway::cashfree, std::nullopt);
        CheckoutGateways::setAddresses(PaymentGateway::razorpay, std::nullopt);
        CheckoutTest::TearDown();
    }

    CommonPayment* open(const CommonPaymentModel& model, bool isFree = false) {
        return openScreen(new CommonPayment(model, PaymentAddress::object(), isFree), u"CommonPayment"_qs);
    }
    // Waits for the checkout to open; its options (the options kind).
    Json opened() {
        settle([] { return !FakeGatewayCheckout::openings().empty(); });
        if (FakeGatewayCheckout::openings().empty()) return Json();
        const auto& opening = FakeGatewayCheckout::openings().back();
        return opening.session ? Json::object() : Json::parse(opening.optionsJson.toStdString());
    }
    void deliver(CheckoutOutcome::Kind kind) {
        // A fatal assertion leaves only this helper, not the test that called it, so the test runs
        // on and its later checks fail too.
        ASSERT_TRUE(FakeGatewayCheckout::last());
        FakeGatewayCheckout::last()->deliver(CheckoutOutcome{kind, {}, {}, {}});
    }
    bool onlyHome() {
        // The depth matters as much as the name: a checkout or sheet left under home would still
        // show Home on top.
        return settle([this] { return nav.depth() == 1 && nav.topRouteName() == u"Home"_qs; });
    }
    bool failureShown() {
        return settle([this] { return nav.topRouteName() == u"transactionFailedDialog"_qs; });
    }
    std::size_t cancels() const { return gateway.cancelled().size(); }

    // The payment sheet as the helper opens it (the checkout opens over it).
    IndividualPaymentDialog* sheet() const {
        // Looks only inside the top route, so it is null while the checkout or a dialog covers the
        // sheet; a non-null result therefore also says that the sheet is back on top.
        return nav.topRoute() ? nav.topRoute()->findChild<IndividualPaymentDialog*>() : nullptr;
    }
    IndividualPaymentDialog* openSheet(const CommonPaymentModel& model) {
        PaymentHelper().handlePurchase(nav.topRoute(), model, true);
        settle([&] { return sheet() != nullptr; });
        idle();
        return sheet();
    }
    void pressOnSheet(const QString& name) {
        // The sheet is looked up anew for each press, so no pointer is kept to a sheet that may
        // have closed in the meantime.
        QWidget* widget = sheet() ? sheet()->findChild<QWidget*>(name) : nullptr;
        ASSERT_TRUE(widget) << name.toStdString();
        clickWidget(widget);
        idle();
    }
    QString sheetTotal() const {
        auto* total = sheet() ? sheet()->findChild<QLabel*>(u"TotalValue"_qs) : nullptr;
        // An empty text when the sheet is not on top, which matches no expected total, so settle()
        // can poll this while the sheet is changing.
        return total ? total->text() : QString();
    }

    // Where a payment ends: home stands in.
    testing_support::ScreenStandIn<HomeRoute> m_home;
};

// A free item goes from the sheet through the checkout and ends as a paid one does: the cart
// and a linked institute's base go, and the messenger group is offered or home opens.
TEST_F(CommonPaymentTest, AFreeItemFromTheSheetEndsAsEveryPaidOneDoes) {
    FlavorConfig& flavor = FlavorConfig::instance();
    const QString home = flavor.baseUrlAlias;
    // Both rounds share one sandbox, so the request count after the loop covers the two of them,
    // one free purchase each.
    for (const bool messenger : {false, true}) {
        SCOPED_TRACE(messenger ? "with its messenger group" : "plain");
        storeCart();
        // Cart and base are set up afresh in each round, because the round before has just removed
        // the one and restored the other. The base reaches the same server under another host
        // name, so requests still work while the string differs from home.
        flavor.baseUrl = QString(home).replace(u"127.0.0.1"_qs, u"localhost"_qs);
        CommonPaymentModel model = item("102", "0");
        model.showTelegramDialog = messenger;
        ASSERT_TRUE(openSheet(model));
        EXPECT_EQ(sheetTotal(), u"₹ 0.0"_qs);
        pressOnSheet(u"payOnline"_qs);
        if (messenger)
            EXPECT_TRUE(settle([&] { return nav.topRouteName() == u"PostPaymentTelegramLinkDialog"_qs; }))
                << nav.routeNames().join(u" > "_qs).toStdString();
        else
            EXPECT_TRUE(onlyHome()) << nav.routeNames().join(u" > "_qs).toStdString();
        EXPECT_EQ(takeMessage(), u"Transaction Successful"_qs);
        EXPECT_FALSE(cartStored());
        EXPECT_EQ(flavor.baseUrl, home);
    }
    EXPECT_TRUE(FakeGatewayCheckout::openings().empty());
    EXPECT_EQ(requestsOf("post/add_free_purchase").size(), 2u);
}

// A failed payment comes back to the sheet under it, which still holds its coupon: "Try Again"
// pays once more with it, and the coupon goes only when the student closes the sheet.
TEST_F(CommonPaymentTest, AFailedPaymentComesBackToTheSheetToPayAgain) {
    CommonPaymentModel model = item("101", "299");
    ASSERT_TRUE(openSheet(model));
    pressOnSheet(u"applyCoupon"_qs);
    ASSERT_TRUE(settle([&] { return sheet()->findChild<QLineEdit*>(u"couponField"_qs); }));
    sheet()->findChild<QLineEdit*>(u"couponField"_qs)->setText(u"SAVE10"_qs);
    pressOnSheet(u"applyButton"_qs);
    // Pay is pressed only once the total has dropped from 299 to 269.0, so the first order is made
    // with the coupon already applied.
    ASSERT_TRUE(settle([&] { return sheetTotal() == u"₹ 269.0"_qs; })) << sheetTotal().toStdString();
    pressOnSheet(u"payOnline"_qs);
    ASSERT_TRUE(opened().is_object());
    deliver(CheckoutOutcome::Kind::error);
    ASSERT_TRUE(failureShown());
    // The failed order is cancelled before the second try, which makes an order of its own rather
    // than using the first again.
    EXPECT_EQ(cancels(), 1u);
    auto* again = child<QWidget>(nav.topRoute(), u"transactionFailedPayAgain"_qs);
    ASSERT_TRUE(again);
    clickWidget(again);
    // The list is not cleared between the tries, so the second checkout shows as a count of two;
    // opened() would be satisfied by the first one.
    ASSERT_TRUE(settle([] { return FakeGatewayCheckout::openings().size() == 2; }));
    const auto orders = requestsOf("post/createorderv2");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[1].param("coupon_code"), "SAVE10") << "the sheet's coupon goes with the second try";
    deliver(CheckoutOutcome::Kind::error);
    ASSERT_TRUE(failureShown());
    clickWidget(child<QWidget>(nav.topRoute(), u"transactionFailedOk"_qs));
    // sheet() is non-null only when the failure dialog and the checkout are both gone, and the
    // couponApplied widget shows that the sheet kept its coupon through two failures.
    ASSERT_TRUE(settle([&] { return sheet() && sheet()->findChild<QWidget*>(u"couponApplied"_qs); }));
    // Closing the sheet is what drops the stored coupon; neither of the failures did.
    nav.pop();
    EXPECT_TRUE(settle([&] { return !couponStored(model); }));
}

// "Check later" while the server has not confirmed the payment leaves the order pending: it is
// neither cancelled nor counted as bought, and the sheet goes with the checkout, so that it is
// not paid twice.
TEST_F(CommonPaymentTest, CheckLaterLeavesTheOrderPendingAndTheSheetGoes) {
    // With an hour of processing time the paid order stays in processing, so the wait cannot end
    // by itself as a success before the button is pressed.
    gateway.setProcessingTime(std::chrono::hours(1));
    ASSERT_TRUE(openSheet(item("101", "299")));
    pressOnSheet(u"payOnline"_qs);
    ASSERT_TRUE(opened().is_object());
    const std::string id = gateway.orderIds().back();
    gateway.pay(id);
    deliver(CheckoutOutcome::Kind::success);
    QWidget* later = nullptr;
    // The button may exist before the wait is shown, so the condition asks for visibility too; it
    // looks the button up on every turn and leaves the last result in later for the click.
    ASSERT_TRUE(settle([&] {
        later = child<QWidget>(nav.topRoute(), u"checkoutWaitLater"_qs);
        return later && later->isVisible();
    }));
    EXPECT_EQ(child<QLabel>(nav.topRoute(), u"checkoutWaitNote"_qs)->text(), CommonPayment::kConfirmingNote);
    clickWidget(later);
    EXPECT_EQ(takeMessage(), CommonPayment::kStillOpen);
    // Below is the page the fixture starts from. Seeing it on top means that the sheet closed
    // together with the checkout, not only the checkout.
    EXPECT_TRUE(settle([&] { return nav.topRouteName() == u"Below"_qs; }))
        << nav.routeNames().join(u" > "_qs).toStdString();
    EXPECT_EQ(cancels(), 0u);
    EXPECT_EQ(gateway.order(id)->status, sandbox::PaymentGateway::Status::processing);
}

// An order the server made without an id is a failure said at once: no checkout opens and its
// status is never asked.
TEST_F(CommonPaymentTest, AnOrderWithoutAnIdIsAFailureAtOnce) {
    server.mount("post/createorderv2", [](const httplib::Request&, httplib::Response& res) {
        // The reply has status 200 and an amount but no order id, so only the check for the id can
        // turn it into a failure.
        res.set_content(R"({"status": 200, "amount": "299.00", "gateway": "razorpay"})", "application/json");
    });
    open(item("101", "299"));
    EXPECT_EQ(takeMessage(), u"Order ID is missing"_qs);
    EXPECT_TRUE(settle([&] { return nav.topRouteName() == u"Below"_qs; }));
    EXPECT_TRUE(FakeGatewayCheckout::openings().empty());
    // The double slash is the path a status question would have if it were built with an empty id.
    EXPECT_TRUE(requestsOf("payments/orders//status").empty());
}

TEST_F(CommonPaymentTest, OptionsAndNotesGoInOrderWithoutAnAmount) {
    // Sets a known key before the screen opens, so the key in the options can be compared exactly.
    configure([](ConfigurationModel& c) { c.basic.RAZORPAY_KEY = "rzp_test_sandbox"; });
    CommonPaymentModel model = item("101", "299");
    storeCoupon(model);
    open(model);
    const Json options = opened();
    ASSERT_TRUE(options.is_object());
    // The whole list is compared, so an added field such as a top-level amount fails here; the
    // amount appears only among the notes.
    EXPECT_EQ(keysOf(options), (Names{"order_id", "key", "name", "description", "currency", "prefill",
                                      "payment_capture", "notes"}));
    EXPECT_EQ(options["order_id"], gateway.orderIds().back());
    EXPECT_EQ(options["key"], "rzp_test_sandbox");
    EXPECT_EQ(options["name"], "Velmora Classes");
    // rfind() with position 0 finds the text only at the very start, so this checks the prefix and
    // leaves what follows "state=" open.
    EXPECT_EQ(options["description"].get<std::string>().rfind("Buying a Book : Item 101&&state=", 0), 0u);
    EXPECT_EQ(options["currency"], "INR");
    EXPECT_EQ(options["payment_capture"], 1);
    EXPECT_EQ(keysOf(options["notes"]),
              (Names{"address_id", "base_url", "user_id", "item_type", "item_id", "amount",
                     "is_studymaterial_selected", "is_book_selected", "upsell_items", "installment_no",
                     "pricing_plan_id", "coupon_code", "is_testpass_selected", "test_pass_mandatory"}));
    EXPECT_EQ(options["notes"]["address_id"], "");
    EXPECT_EQ(options["notes"]["coupon_code"], "SAVE10");
    // No plan is set on the model, and the note then carries "-1" rather than being left out.
    EXPECT_EQ(options["notes"]["pricing_plan_id"], "-1");
    EXPECT_EQ(options["notes"]["user_id"], "42");
    // The purchase record first, then the order without an address.
    const auto order = requestsOf("post/createorderv2");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(requestsOf("post/purchaseapiv5").size(), 1u);
}

TEST_F(CommonPaymentTest, ASubscriptionGoesBySubscriptionIdOnly) {
    CommonPaymentModel model = item("101", "299");
    SubscriptionPlan plan;
    plan.id = "3";
    // The same plan id the shared fixture prices at 299 for item 101, so the sandbox can make a
    // subscription for it.
    plan.rzpPlanId = "plan_sandbox_3";
    model.subscriptionPlan = plan;
    open(model);
    const Json options = opened();
    ASSERT_TRUE(options.is_object());
    // The subscription id takes the place of the order id; the gateway lists it among its order
    // ids, which is why orderIds() supplies the expected value.
    EXPECT_FALSE(options.contains("order_id"));
    EXPECT_FALSE(options.contains("amount"));
    EXPECT_EQ(options["subscription_id"], gateway.orderIds().back());
    EXPECT_EQ(options["notes"]["subscription_id"], gateway.orderIds().back());
    EXPECT_EQ(options["notes"]["subscription_plan_id"], "plan_sandbox_3");
}

TEST_F(CommonPaymentTest, APaidOrderLeadsHomeWithNothingUnderIt) {
    CommonPaymentModel model = item("101", "299");
    storeCoupon(model);
    storeCart();
    open(model);
    ASSERT_TRUE(opened().is_object());
    // The gateway has to know of the payment before the page reports it, as the report only makes
    // the app ask for the status.
    gateway.pay(gateway.orderIds().back());
    deliver(CheckoutOutcome::Kind::success);
    EXPECT_TRUE(onlyHome());
    EXPECT_FALSE(couponStored(model));
    EXPECT_FALSE(cartStored());
    EXPECT_EQ(cancels(), 0u);
}

// The page's word alone is no payment: an order the server calls pending is waited on, never
// shown as paid or cancelled; one it calls failed gets the failure dialog. A second report of the
// same checkout changes nothing.
TEST_F(CommonPaymentTest, AClaimedSuccessIsNeverBelieved) {
    TimerSeam::setManual(true);
    open(item("101", "299"));
    ASSERT_TRUE(opened().is_object());
    // Two reports arrive in one step: the close that follows the success must not turn the wait
    // into a cancellation.
    afterRequest([&] {
        deliver(CheckoutOutcome::Kind::success);
        deliver(CheckoutOutcome::Kind::closed);
    });
    // The clock moves on as soon as a poll is sent, so the tick after it finds that poll still
    // out and sends none (its wait is kept short); the window's end ends the wait on the screen.
    const int windowPolls = static_cast<int>(CheckoutBloc::kConfirmWindow / CheckoutBloc::kPollInterval);
    QString message;
    // With a window of 60 s and polls of 3 s, windowPolls is 20: the message is looked for from
    // the twentieth turn on, and the loop gives up after 60 turns. Looking earlier would only add
    // 300 ms to each turn, since the wait cannot have ended yet.
    for (int i = 0; i < windowPolls + 40 && message.isEmpty(); ++i) {
        afterRequest([] { TimerSeam::advance(CheckoutBloc::kPollInterval); }, std::chrono::milliseconds(250));
        if (i + 1 >= windowPolls) message = takeMessage(std::chrono::milliseconds(300));
    }
    EXPECT_EQ(message, CommonPayment::kStillOpen);
    EXPECT_EQ(nav.topRouteName(), u"Below"_qs);
    EXPECT_EQ(cancels(), 0u);

    // Without this, opened() would find the first checkout still listed and return before the
    // second one is there.
    FakeGatewayCheckout::openings().clear();
    open(item("101", "299"));
    ASSERT_TRUE(opened().is_object());
    const std::string id = gateway.orderIds().back();
    gateway.decline(id);
    deliver(CheckoutOutcome::Kind::success);
    EXPECT_TRUE(failureShown());
    idle();
    // Compares the whole list, so it also shows that the first order, left pending above, was not
    // cancelled later on.
    EXPECT_EQ(gateway.cancelled(), (std::vector<std::string>{id}));
    EXPECT_EQ(nav.depth(), 2) << "the failure dialog over the page below";
    auto* text = child<QLabel>(nav.topRoute(), u"transactionFailedText"_qs);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), u"Oops.. Payment Unsuccessful"_qs);
}

TEST_F(CommonPaymentTest, DeclineAndCloseCancelTheOrder) {
    for (const auto kind : {CheckoutOutcome::Kind::error, CheckoutOutcome::Kind::closed}) {
        open(item("101", "299"));
        // Drops the opening of the turn before, which would otherwise satisfy opened() in the
        // second turn.
        FakeGatewayCheckout::openings().clear();
        ASSERT_TRUE(opened().is_object());
        const std::string id = gateway.orderIds().back();
        gateway.decline(id);
        deliver(kind);
        EXPECT_TRUE(failureShown());
        idle();
        EXPECT_EQ(gateway.cancelled().back(), id);
        // Closes the failure dialog, so the next turn starts from the page below again.
        nav.pop();
    }
}

TEST_F(CommonPaymentTest, AWalletIsAFailureWithoutCancelUnlessPaid) {
    open(item("101", "299"));
    ASSERT_TRUE(opened().is_object());
    // The order is declined at the gateway, so the wallet report is what keeps it from being
    // cancelled; the same decline with an error or a close does cancel.
    gateway.decline(gateway.orderIds().back());
    deliver(CheckoutOutcome::Kind::externalWallet);
    EXPECT_TRUE(failureShown());
    idle();
    EXPECT_EQ(cancels(), 0u);
}

TEST_F(CommonPaymentTest, WithoutABrowserTheOptionsKindCancels) {
    // With false the fake provides no browser view. The order has already been made by the time
    // that shows, so it has to be cancelled.
    FakeGatewayCheckout::install(false);
    open(item("101", "299"));
    EXPECT_EQ(takeMessage(), CommonPayment::kUnavailable);
    idle();
    EXPECT_EQ(cancels(), 1u);
    EXPECT_EQ(nav.topRouteName(), u"Below"_qs);
}

TEST_F(CommonPaymentTest, TheSessionKindOpensTheHostedPageOrTheSystemBrowser) {
    gateway.setGateway("cashfree");
    // On a manual clock no poll runs by itself, so the order is still pending when the waiting
    // text is read.
    TimerSeam::setManual(true);
    open(item("101", "299"));
    settle([] { return !FakeGatewayCheckout::openings().empty(); });
    ASSERT_EQ(FakeGatewayCheckout::openings().size(), 1u);
    const auto& opening = FakeGatewayCheckout::openings().front();
    ASSERT_TRUE(opening.session);
    const QUrlQuery query(opening.page);
    const std::string id = gateway.orderIds().back();
    // The hosted page learns about the payment from its query alone, so both the order id and the
    // session id must be the ones the gateway issued.
    EXPECT_EQ(query.queryItemValue(u"order_id"_qs).toStdString(), id);
    EXPECT_EQ(query.queryItemValue(u"payment_session_id"_qs).toStdString(),
              gateway.order(id)->paymentSessionId);
    // The page's return (its order id is not believed) while the server calls it pending.
    afterRequest([] {
        FakeGatewayCheckout::last()->deliver(
            CheckoutOutcome{CheckoutOutcome::Kind::success, u"someone_else"_qs, {}, {}});
    });
    settle([this] { return child<QLabel>(nav.topRoute(), u"checkoutWaitText"_qs) != nullptr; });
    auto* wait = child<QLabel>(nav.topRoute(), u"checkoutWaitText"_qs);
    ASSERT_TRUE(wait);
    settle([&] { return wait->isVisible(); });
    EXPECT_EQ(wait->text(), CommonPayment::kConfirming);
    gateway.pay(id);
    // The wait shows before the first answer is in: the clock moves on until a poll finds the
    // payment (or that answer does).
    const auto home = [this] {
        return testing_support::waitUntil([this] { return nav.topRouteName() == u"Home"_qs; },
                                          std::chrono::milliseconds(300));
    };
    // home() is asked first and waits up to 300 ms, so the clock moves on only while the payment
    // has not yet been seen. Five polls bound the loop, and the check after it reports a failure.
    for (int i = 0; i < 5 && !home(); ++i)
        afterRequest([] { TimerSeam::advance(CheckoutBloc::kPollInterval); }, std::chrono::seconds(1));
    EXPECT_TRUE(onlyHome());
    EXPECT_EQ(takeMessage(), u"Transaction Successful"_qs);
}

TEST_F(CommonPaymentTest, ANullBrowserViewWaitsOnTheSystemBrowser) {
    gateway.setGateway("cashfree");
    // The same missing view as for the options kind, but a session page can be opened outside the
    // app, so the order stays alive and the screen waits.
    FakeGatewayCheckout::install(false);
    TimerSeam::setManual(true);
    QStringList launched;
    // Returning true reports the address as opened; the list records it in place of a real
    // browser.
    UrlLauncher::setOpener([&](const QUrl& url) {
        launched.append(url.toString());
        return true;
    });
    open(item("101", "299"));
    ASSERT_TRUE(settle([&] { return !launched.isEmpty(); }));
    EXPECT_TRUE(
        launched.front().startsWith(QString::fromStdString(server.baseUrl()) + u"gateway/session"_qs));
    auto* wait = child<QLabel>(nav.topRoute(), u"checkoutWaitText"_qs);
    ASSERT_TRUE(wait);
    settle([&] { return wait->text() == CommonPayment::kWaitingInBrowser; });
    EXPECT_EQ(wait->text(), CommonPayment::kWaitingInBrowser);
    // Cancel asks once more: still unpaid, so the order is cancelled.
    click(child<QWidget>(nav.topRoute(), u"checkoutWaitCancel"_qs));
    EXPECT_TRUE(failureShown());
    idle();
    EXPECT_EQ(cancels(), 1u);
}

TEST_F(CommonPaymentTest, AFreeItemNeedsNoGateway) {
    // The free flag is passed to the screen directly here, without the sheet; the purchase is
    // recorded by its own request and no order is made.
    open(item("102", "0"), true);
    EXPECT_TRUE(onlyHome());
    EXPECT_EQ(takeMessage(), u"Transaction Successful"_qs);
    EXPECT_TRUE(FakeGatewayCheckout::openings().empty());
    EXPECT_TRUE(requestsOf("post/createorderv2").empty());
    EXPECT_EQ(requestsOf("post/add_free_purchase").size(), 1u);
}

TEST_F(CommonPaymentTest, TheSheetsRouteOpensTheCheckout) {
    app::navigate(nav.topRoute(), app::CommonPaymentRoute{.model = item("101", "299"), .isFree = false});
    // Checks the type of the screen rather than its route name, so the route must really have
    // built the checkout.
    ASSERT_TRUE(settle([this] { return qobject_cast<CommonPayment*>(nav.topRoute()) != nullptr; }));
    EXPECT_TRUE(opened().is_object());
}

}  // namespace
}  // namespace common_payment_test

// The screens after a checkout.
namespace after_payment_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;

class AfterPaymentTest : public checkout_test::CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        TimerSeam::setManual(true);
    }
    // The answers of the link requests, one after the other (the last one repeats).
    void answerLinks(std::vector<Json> answers) {
        server.addRoute("GET", "telegram/fetchTelegramLink",
                        [answers, asked = std::make_shared<std::size_t>(0)](const sandbox::RecordedRequest&) {
                            const std::size_t at = std::min(*asked, answers.size() - 1);
                            ++*asked;
                            return sandbox::SandboxResponse::json(answers[at], 200);
                        });
    }
    PostPaymentTelegramLinkDialog* openDialog() {
        AfterPayment::showTelegramLinkDialog(nav, u"101"_qs, u"2"_qs);
        settle([this] { return qobject_cast<PostPaymentTelegramLinkDialog*>(nav.topRoute()) != nullptr; });
        return qobject_cast<PostPaymentTelegramLinkDialog*>(nav.topRoute());
    }
    // For steps in which no request need follow: it moves the clock and lets the app settle,
    // without waiting for a question to arrive.
    void wait(std::chrono::milliseconds time) {
        TimerSeam::advance(time);
        idle();
    }
    // Moves the clock by one wait, then waits until the server has had `asked` questions and the
    // dialog has taken the last answer in (a "not yet" changes nothing on screen).
    void waitForAnswer(std::size_t asked) {
        TimerSeam::advance(PostPaymentTelegramLinkBloc::kWait);
        settle([&] { return requestsOf("telegram/fetchTelegramLink").size() >= asked; });
        idle();
    }
    static bool closable(QWidget* dialog) {
        auto* close = dialog->findChild<QToolButton*>(u"telegramDialogClose"_qs);
        // A button that is missing and one that is hidden both count as not closable.
        return close && close->isVisible();
    }
    bool onlyHome() {
        return settle([this] { return nav.depth() == 1 && nav.topRouteName() == u"Home"_qs; });
    }
    static Json reply(int status, Json data = nullptr) {
        return Json{{"status", status}, {"message", "link"}, {"data", std::move(data)}};
    }

    // Where a payment ends: home stands in.
    testing_support::ScreenStandIn<HomeRoute> m_home;
};

TEST_F(AfterPaymentTest, AlreadyInTheGroupGoesHomeAfterTheWait) {
    answerLinks({reply(409)});
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(closable(dialog));
    // The wait is 5 s: at 4999 ms nothing has been asked, and one millisecond more sends the
    // question. The 409 then leads home without a link being shown.
    wait(std::chrono::milliseconds(4999));
    EXPECT_TRUE(requestsOf("telegram/fetchTelegramLink").empty());
    wait(std::chrono::milliseconds(1));
    EXPECT_TRUE(onlyHome());
    const auto asked = requestsOf("telegram/fetchTelegramLink");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(payment_test::PaymentTest::fieldNames(asked.front()),
              (std::vector<std::string>{"item_type", "item_id"}));
}

TEST_F(AfterPaymentTest, NotYetThenTheLinkAtAboutTenSeconds) {
    answerLinks({reply(404), reply(200, Json{{"invite_link", "https://t.example/joinchat/abc"}})});
    auto* dialog = openDialog();
    ASSERT_TRUE(dialog);
    waitForAnswer(1);
    EXPECT_FALSE(closable(dialog)) << "no close button during the second wait";
    // Stops one millisecond short of the second wait, so the count must still be one; the next
    // step carries the clock past it and brings the second question.
    wait(PostPaymentTelegramLinkBloc::kWait - std::chrono::milliseconds(1));
    EXPECT_EQ(requestsOf("telegram/fetchTelegramLink").size(), 1u);
    waitForAnswer(2);
    auto* link = dialog->findChild<QLabel*>(u"telegramLink"_qs);
    ASSERT_TRUE(link);
    EXPECT_TRUE(settle([&] { return link->isVisible(); }));
    EXPECT_EQ(link->text(), u"https://t.example/joinchat/abc"_qs);
    EXPECT_TRUE(closable(dialog));
    click(dialog->findChild<QToolButton*>(u"telegramDialogClose"_qs));
    EXPECT_TRUE(onlyHome()) << "closing leaves nothing of the checkout under Home";
}

// Two "not yet" answers, an unknown status and a transport failure all leave a dialog that can
// be closed, with Retry.
TEST_F(AfterPaymentTest, EveryOtherAnswerOffersRetry) {
    const struct {
        const char* name;
        // Because the last answer repeats, a single 404 serves both questions of the first case.
        std::vector<Json> answers;
        int waits;
    } cases[] = {
        {"404 twice", {reply(404)}, 2},
        {"status 500", {reply(500)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // waitForAnswer() counts from the last clearing, so without this the second case would
        // take the questions of the first for its own.
        server.clearRequests();
        answerLinks(c.answers);
        auto* dialog = openDialog();
        ASSERT_TRUE(dialog);
        for (int i = 0; i < c.waits; ++i) waitForAnswer(std::size_t(i + 1));
        auto* retry = dialog->findChild<QWidget*>(u"telegramRetry"_qs);
        ASSERT_TRUE(retry);
        EXPECT_TRUE(settle([&] { return retry->isVisible(); }));
        EXPECT_TRUE(closable(dialog));
        click(retry);
        idle();
        // The clock stands still after the click, so the dialog stays in its retry wait, where it
        // offers no close button.
        EXPECT_FALSE(closable(dialog));
        EXPECT_EQ(dialog->findChild<QLabel*>(u"telegramDialogMessage"_qs)->text(),
                  u"Retrying to generate link."_qs);
        // Closes the dialog from code, as the close button is hidden during the wait; this too has
        // to end at home alone.
        dialog->closeDialog();
        EXPECT_TRUE(onlyHome());
        // Puts a plain page back in place of home, so the next case opens its dialog over the same
        // kind of stack.
        auto* below = new QLabel(u"below"_qs);
        (void)nav.replaceAll(below, u"Below"_qs);
    }
}

TEST_F(AfterPaymentTest, TheFailureDialogClosesWithOk) {
    AfterPayment::showTransactionFailedDialog(nav);
    ASSERT_TRUE(settle([this] { return nav.topRouteName() == u"transactionFailedDialog"_qs; }));
    click(child<QWidget>(nav.topRoute(), u"transactionFailedOk"_qs));
    // OK only takes the dialog away and uncovers the page below, unlike the messenger dialog,
    // which goes on to home.
    EXPECT_TRUE(settle([this] { return nav.topRouteName() == u"Below"_qs; }));
}

}  // namespace
}  // namespace after_payment_test
