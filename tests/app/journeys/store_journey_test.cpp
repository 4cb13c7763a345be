#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <httplib.h>

#include "app/base/timer_seam.h"
#include "app/screens/home.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/qr_code_payment_screen.h"
#include "app/ui/my_web_view.h"
#include "platform/embedder/browser_view.h"
#include "tests/app/journeys/journey.h"
#include "tests/app/support/navigator_waits.h"

using namespace app;
using namespace std::chrono_literals;
using Status = sandbox::PaymentGateway::Status;

namespace journeys {
namespace {

// The store as a new student meets it on scripts/run's data: each purchase from its card to the
// end the student sees, with what the sandbox recorded of it (one order, priced as the sheet
// showed, and no second payment).
class StoreJourney : public Journey {
protected:
    void TearDown() override {
        TimerSeam::setManual(false);
        Journey::TearDown();
    }

    // Home → Study Material → Notes → "Buy Now" on the ₹49 note: its payment sheet.
    bool openNoteSheet() {
        return tapHomeTile("Study Material") && tapTab(u"Notes"_qs) &&
               tap(u"Buy Now"_qs, u"Geometry Formula Sheet"_qs) && sees(u"₹ 49.0"_qs);
    }
    // Home → "RPSC 1st Grade Commerce" → the course `title`: its page, before purchase.
    bool openCourse(const QString& title) {
        return tapHomeTile("RPSC 1st Grade Commerce") && tap(title) && sees(title);
    }
    // Types `code` into the sheet's coupon field and applies it.
    bool applyCoupon(const QString& code) {
        if (!tap(u"Apply Coupon"_qs)) return false;
        QLineEdit* field = nullptr;
        if (!testing_support::waitUntil(
                [&] { return (field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; },
                5s))
            return false;
        program_walk::typeInto(field, code);
        return tap(u"Apply"_qs);
    }
    // The student pays in the checkout window once it asks `amount` (its picture saved as
    // `shotName`); true once home has opened on the server's word.
    bool payInCheckout(const QString& amount, const QString& shotName) {
        if (!checkoutShows(amount)) return false;
        testing_support::spin(500ms);  // the page's frame catches up with its text
        checkoutShot(shotName);
        return clickInCheckout(u"gatewayPay"_qs) && waitForTop<Home>(40s) != nullptr;
    }
    // Saves the checkout window (a window of its own, over the program's) beside the pictures.
    void checkoutShot(const QString& name) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"gatewayCheckout"_qs && window->isVisible())
                shots << program_walk::shoot(*window, area(), name);
    }
    // The one order the sandbox made, when it made exactly one.
    std::optional<sandbox::PaymentGateway::Order> onlyOrder() const {
        const auto ids = gateway.orderIds();
        if (ids.size() != 1) return std::nullopt;
        return gateway.order(ids.front());
    }
    // A field of the one order request the app sent ("" without one).
    std::string orderField(const char* name) const {
        std::string value;
        for (const auto& request : server.requests())
            if (request.routePath() == "post/createorderv2") value = request.param(name).value_or("");
        return value;
    }
    // Pays from the sheet on the top page, whose total is `total`, in the checkout, which must ask
    // `amount`; true once home has opened and the sandbox has exactly that one order, paid.
    bool paysFromTheSheet(const QString& total, const QString& amount, const QString& shotName) {
        if (!sees(total) || !tap(u"Pay Online"_qs) || !payInCheckout(amount, shotName)) return false;
        const auto order = onlyOrder();
        return order && QString::fromStdString("INR " + order->amount) == amount &&
               order->status == Status::processed && asked("post/createorderv2") == 1;
    }
    QString snack(std::chrono::milliseconds limit = 10s) {
        return testing_support::takeSnackMessage(nav(), limit);
    }
    // The field of the top page whose hint is `hint`.
    QLineEdit* field(const QString& hint) {
        for (auto* edit : nav()->topRoute()->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->placeholderText() == hint) return edit;
        return nullptr;
    }
    // The top page's browser page (an invoice), once it shows `text`.
    bool pageShows(const QString& text) {
        return testing_support::waitUntil(
            [&] {
                auto* page = top<MyWebView>();
                if (!page || !page->webView()) return false;
                auto found = std::make_shared<bool>(false);
                page->webView()->evaluateJavaScript(
                    u"document.body ? document.body.innerText : ''"_qs,
                    [found, text](const QVariant& shown) { *found = shown.toString().contains(text); });
                testing_support::spin(200ms);
                return *found;
            },
            30s);
    }
};

// Without a coupon the checkout asks the sheet's ₹ 49.0; "Decline" there ends in the failure
// dialog over the sheet, with the order cancelled and nothing bought; "Try Again" asks the same
// amount again, and closing that checkout leaves the sheet as it was.
TEST_F(StoreJourney, ADeclinedNoteIsNotBoughtAndTheSheetOffersItAgain) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(openNoteSheet()) << where();
    shot(u"declined_01_sheet"_qs);
    ASSERT_TRUE(tap(u"Pay Online"_qs)) << where();
    ASSERT_TRUE(checkoutShows(u"INR 49.00"_qs)) << where();
    ASSERT_TRUE(clickInCheckout(u"gatewayDecline"_qs));
    ASSERT_TRUE(sees(u"Oops.. Payment Unsuccessful"_qs, 20s)) << where();
    shot(u"declined_02_failed"_qs);
    ASSERT_EQ(gateway.orderIds().size(), 1u);
    const std::string declined = gateway.orderIds().front();
    EXPECT_EQ(gateway.order(declined)->amount, "49.00");
    EXPECT_NE(gateway.order(declined)->status, Status::processed);
    EXPECT_EQ(gateway.cancelled(), std::vector<std::string>{declined});

    ASSERT_TRUE(tap(u"Try Again"_qs)) << where();
    ASSERT_TRUE(checkoutShows(u"INR 49.00"_qs)) << where();
    ASSERT_TRUE(clickInCheckout(u"gatewayClose"_qs));
    ASSERT_TRUE(sees(u"Oops.. Payment Unsuccessful"_qs, 20s)) << where();
    ASSERT_TRUE(tap(u"OK"_qs));
    EXPECT_TRUE(sees(u"Pay Online"_qs)) << where();
    EXPECT_TRUE(sees(u"₹ 49.0"_qs));
    for (const std::string& id : gateway.orderIds()) EXPECT_FALSE(gateway.isPaid(id)) << id;
    EXPECT_EQ(asked("post/add_free_purchase"), 0);
}

// "SAVE10" on the ₹49 note: the sheet's total is ₹ 44.0 and the checkout asks exactly that;
// paid, home opens once the sandbox confirms, and "Invoices" shows the note first with its
// invoice.
TEST_F(StoreJourney, ANoteWithACouponCostsInTheCheckoutWhatTheSheetShows) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(openNoteSheet()) << where();
    ASSERT_TRUE(applyCoupon(u"SAVE10"_qs)) << where();
    ASSERT_TRUE(sees(u"₹ 44.0"_qs)) << where();
    EXPECT_TRUE(sees(u"-  ₹ 5.0"_qs));
    shot(u"coupon_01_coupon"_qs);
    ASSERT_TRUE(paysFromTheSheet(u"₹ 44.0"_qs, u"INR 44.00"_qs, u"coupon_checkout"_qs)) << where();
    shot(u"coupon_02_home"_qs);
    EXPECT_EQ(onlyOrder()->couponCode, "SAVE10");

    ASSERT_TRUE(tapDrawerEntry(u"Invoices"_qs)) << where();
    ASSERT_TRUE(sees(u"Geometry Formula Sheet"_qs)) << where();
    shot(u"coupon_03_invoices"_qs);
    ASSERT_TRUE(tap(u"View Invoice"_qs, u"Geometry Formula Sheet"_qs)) << where();
    EXPECT_TRUE(pageShows(u"INR 44.00"_qs)) << where();
    shot(u"coupon_04_invoice"_qs);
}

// "FREE100" makes the note free: "Pay Online" gets it at once, with no checkout, and home opens.
TEST_F(StoreJourney, AFreeNoteEndsAtHomeWithoutACheckout) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(openNoteSheet()) << where();
    ASSERT_TRUE(applyCoupon(u"FREE100"_qs)) << where();
    ASSERT_TRUE(sees(u"₹ 0.0"_qs)) << where();
    EXPECT_FALSE(sees(u"Scan Qr"_qs, 1s)) << "nothing to scan for";
    ASSERT_TRUE(tap(u"Pay Online"_qs)) << where();
    ASSERT_TRUE(waitForTop<Home>(30s)) << where();
    EXPECT_EQ(snack(), u"Transaction Successful"_qs);
    shot(u"free_01_home"_qs);
    EXPECT_FALSE(checkoutOpen());
    EXPECT_EQ(asked("post/createorderv2"), 0);
    const auto granted = onlyOrder();
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->amount, "0.00");
    EXPECT_TRUE(gateway.isPaid(granted->id));
}

// "Scan Qr": the sandbox's code names the note and its amount; paid as a payment app would pay
// it, the app says so and goes home.
TEST_F(StoreJourney, AQrCodePaidFromItsPageEndsAtHome) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(openNoteSheet()) << where();
    ASSERT_TRUE(tap(u"Scan Qr"_qs)) << where();
    auto* screen = waitForTop<QRCodePaymentScreen>();
    ASSERT_TRUE(screen) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->timersStarted(); }, 20s)) << where();
    shot(u"qr_paid_01_qr_code"_qs);
    const auto order = onlyOrder();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->amount, "49.00");
    // The student's payment app, on the sandbox's page for the code.
    httplib::Client phone("127.0.0.1", server.port());
    ASSERT_TRUE(phone.Post("/gateway/orders/" + order->id + "/pay"));
    ASSERT_TRUE(waitForTop<Home>(40s)) << where();
    EXPECT_EQ(snack(), QRCodePaymentScreen::kPaid);
    EXPECT_TRUE(gateway.isPaid(order->id));
}

// A QR code nobody pays: at 00:00 the session expires and the sheet is back, nothing bought.
TEST_F(StoreJourney, AnUnpaidQrCodeExpiresBackToTheSheet) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(openNoteSheet()) << where();
    // Five minutes pass on the app's clock, not the test's.
    TimerSeam::setManual(true);
    ASSERT_TRUE(tap(u"Scan Qr"_qs)) << where();
    auto* screen = waitForTop<QRCodePaymentScreen>();
    ASSERT_TRUE(screen) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->timersStarted(); }, 20s)) << where();
    for (int second = 0; second < 300; second += 30) {
        TimerSeam::advance(30s);
        testing_support::spin(50ms);
    }
    ASSERT_TRUE(sees(u"00:00"_qs)) << where();
    shot(u"qr_expired_01_qr_at_zero"_qs);
    TimerSeam::advance(1s);
    EXPECT_EQ(snack(), QRCodePaymentScreen::kExpired);
    EXPECT_TRUE(sees(u"Pay Online"_qs)) << where();
    const auto order = onlyOrder();
    ASSERT_TRUE(order);
    EXPECT_FALSE(gateway.isPaid(order->id));
}

// A course by plan: "Algebra Complete" offers its plans, then its add-on; the plan at ₹2360 with
// "Doubt Sessions" makes ₹ 2559.0, which the checkout asks.
TEST_F(StoreJourney, ACourseByPlanWithItsAddOn) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(openCourse(u"Algebra Complete"_qs)) << where();
    ASSERT_TRUE(tap(u"Buy Now"_qs)) << where();
    ASSERT_TRUE(sees(u"Choose Your Plan"_qs)) << where();
    ASSERT_TRUE(clickText(u"₹2360"_qs)) << where();
    ASSERT_TRUE(tap(u"Proceed"_qs)) << where();
    ASSERT_TRUE(clickText(u"Doubt Sessions"_qs)) << where();
    ASSERT_TRUE(sees(u"Total Amount: ₹2559"_qs)) << where();
    shot(u"plan_01_add_on"_qs);
    ASSERT_TRUE(tap(u"Proceed to Payment"_qs)) << where();
    ASSERT_TRUE(paysFromTheSheet(u"₹ 2559.0"_qs, u"INR 2559.00"_qs, u"plan_checkout"_qs)) << where();
    EXPECT_EQ(orderField("pricing_plan_id"), "422");
    EXPECT_EQ(orderField("upsell_items"), "u1");
}

// A course by instalment: "Geometry in Instalments" → "Buy with EMI" → the third instalment,
// ₹ 1500.0 in the sheet and in the checkout.
TEST_F(StoreJourney, ACourseByInstalment) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(openCourse(u"Geometry in Instalments"_qs)) << where();
    ASSERT_TRUE(tap(u"Buy with EMI"_qs)) << where();
    ASSERT_TRUE(sees(u"With Installment"_qs)) << where();
    ASSERT_TRUE(clickText(u"Installment No 3"_qs)) << where();
    shot(u"instalment_01_instalments"_qs);
    ASSERT_TRUE(tap(u"Pay Now"_qs)) << where();
    ASSERT_TRUE(paysFromTheSheet(u"₹ 1500.0"_qs, u"INR 1500.00"_qs, u"instalment_checkout"_qs)) << where();
    EXPECT_EQ(orderField("installment_no"), "3");
}

// A product sent by post: its page, "Place Order", the delivery address (its PIN code checked by
// the server), "Checkout" into the sheet; the address is saved with the order it is for.
TEST_F(StoreJourney, AProductWithItsDeliveryAddress) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapHomeTile("Study Material")) << where();
    ASSERT_TRUE(tapTab(u"Store"_qs)) << where();
    ASSERT_TRUE(tap(u"Buy Now"_qs, u"Complete Study Kit"_qs)) << where();
    ASSERT_TRUE(sees(u"₹1199"_qs)) << where();
    shot(u"product_01_product"_qs);
    ASSERT_TRUE(tap(u"Place Order"_qs)) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return field(u"Enter Full Name"_qs) != nullptr; }, 15s))
        << where();
    const std::pair<QString, QString> entries[] = {
        {u"Enter Full Name"_qs, u"Asha Verma"_qs}, {u"Enter Phone Number"_qs, u"9876543210"_qs},
        {u"Enter Address"_qs, u"12 MG Road"_qs},   {u"Post Office"_qs, u"GPO"_qs},
        {u"Enter City"_qs, u"New Delhi"_qs},       {u"Enter Landmark / Tehsil"_qs, u"Near the park"_qs},
        {u"Enter Pin Code"_qs, u"110001"_qs}};
    for (const auto& [hint, text] : entries) {
        QLineEdit* input = field(hint);
        ASSERT_TRUE(input) << hint.toStdString();
        clickWidget(input);
        program_walk::typeInto(input, text);
    }
    auto* state = nav()->topRoute()->findChild<QComboBox*>();
    ASSERT_TRUE(state);
    state->setFocus();
    QTest::keyClicks(state, u"Delhi"_qs);
    ASSERT_EQ(state->currentText(), u"Delhi"_qs);
    shot(u"product_02_address"_qs);
    ASSERT_TRUE(tap(u"Checkout"_qs)) << where();
    ASSERT_TRUE(paysFromTheSheet(u"₹ 1199.0"_qs, u"INR 1199.00"_qs, u"product_checkout"_qs)) << where();
    ASSERT_EQ(asked("post/savepaymentaddressdetails"), 1);
    std::string savedPin;
    for (const auto& request : server.requests())
        if (request.routePath() == "post/savepaymentaddressdetails")
            savedPin = request.param("pincode").value_or("");
    EXPECT_EQ(savedPin, "110001");
    EXPECT_FALSE(orderField("address_id").empty()) << "the order names its delivery address";
}

// "Invoices": the sandbox's earlier purchases, an invoice opened in the app.
TEST_F(StoreJourney, TheInvoicesOfEarlierPurchases) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapDrawerEntry(u"Invoices"_qs)) << where();
    ASSERT_TRUE(sees(u"PO Prelims 2027"_qs)) << where();
    EXPECT_TRUE(sees(u"Monthly Current Affairs"_qs));
    shot(u"invoices_01_invoices"_qs);
    ASSERT_TRUE(tap(u"View Invoice"_qs, u"PO Prelims 2027"_qs)) << where();
    EXPECT_TRUE(pageShows(u"Tax invoice"_qs)) << where();
    shot(u"invoices_02_invoice"_qs);
}

// "Refer and Earn": the student's code, copied.
TEST_F(StoreJourney, ReferAndEarnCopiesTheCode) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapDrawerEntry(u"Refer and Earn"_qs)) << where();
    ASSERT_TRUE(sees(u"ASHA42"_qs)) << where();
    shot(u"refer_01_refer"_qs);
    ASSERT_TRUE(tap(u"Copy"_qs)) << where();
    EXPECT_EQ(snack(), u"Referral code copied!"_qs);
    EXPECT_EQ(QApplication::clipboard()->text(), u"ASHA42"_qs);
}

}  // namespace
}  // namespace journeys
