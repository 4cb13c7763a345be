/*
 * Opens the payment sheet over the first route, works its buttons and fields, and reads the
 * amounts back from its labels. Configuration, credits and coupons are put into local storage or
 * the sandbox before the sheet opens, and the helpers find the sheet through the top route, so
 * they see nothing of it while another page covers it. Tests that open it several times close it
 * in between, so that a new sheet starts from the records as they then stand. The later tests
 * follow a purchase out of the sheet, to the checkout, to home or back again.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/home_routes.h"
#include "app/storage/local_repo.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/payment/payment_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/ui_events.h"
#include "app/screens/routes/checkout_routes.h"
#include "app/screens/routes/payment_routes.h"

namespace payment_sheet_test {
namespace {

using Json = nlohmann::ordered_json;
using namespace app;

class PaymentSheetTest : public payment_test::PaymentTest {
protected:
    void SetUp() override { PaymentTest::SetUp(); }

    // The sheet as the payment helper opens it, once its start-up coupon check has run.
    IndividualPaymentDialog* open(const CommonPaymentModel& model) {
        // The call returns before the sheet exists, hence the wait. The last argument is true
        // here; the sandbox test for the pass gives false and gets the offer first.
        PaymentHelper().handlePurchase(nav.topRoute(), model, true);
        settle([&] { return sheet() != nullptr; });
        idle();
        return sheet();
    }
    IndividualPaymentDialog* sheet() const {
        return nav.topRoute() ? nav.topRoute()->findChild<IndividualPaymentDialog*>() : nullptr;
    }
    QString value(const QString& line) const {
        auto* shown = sheet() ? sheet()->findChild<QLabel*>(line + u"Value"_qs) : nullptr;
        // A line that is not on the sheet reads as an empty string, which is how the tables below
        // say that a line must be missing.
        return shown ? shown->text() : QString();
    }
    bool has(const QString& name) const { return sheet() && sheet()->findChild<QWidget*>(name); }
    void press(const QString& name) {
        QWidget* widget = sheet() ? sheet()->findChild<QWidget*>(name) : nullptr;
        ASSERT_TRUE(widget) << name.toStdString();
        clickWidget(widget);
        // Lets queued events run first, so that the handlers they start are already counted when
        // idle() looks for running tasks.
        QCoreApplication::processEvents();
        idle();
    }
    // Checks or clears "Use Credits".
    void check(bool on) {
        auto* box = sheet() ? sheet()->findChild<QCheckBox*>(u"useCredits"_qs) : nullptr;
        ASSERT_TRUE(box);
        // Qt signals a change only when the state differs, so checking a box that is already
        // checked starts nothing.
        box->setChecked(on);
        QCoreApplication::processEvents();
        idle();
    }
    // Opens the coupon field, types `code` and applies it.
    void applyCoupon(const QString& code) {
        press(u"applyCoupon"_qs);
        // The field is not there until the button has been pressed, and it has to exist before a
        // code can be typed.
        ASSERT_TRUE(settle([&] { return has(u"couponField"_qs); }));
        sheet()->findChild<QLineEdit*>(u"couponField"_qs)->setText(code);
        press(u"applyButton"_qs);
        // Ends on acceptance, on refusal, or when the button that opens the field is back.
        settle([&] { return has(u"couponApplied"_qs) || has(u"couponFailed"_qs) || has(u"applyCoupon"_qs); });
        idle();
    }
};

TEST_F(PaymentSheetTest, PriceLinesShowGstOnlyWithAPriceBeforeTax) {
    configure();
    const struct {
        const char* amount;
        std::optional<std::string> withoutGst;
        QString price, gst, total;
    } cases[] = {
        {"1180", "1000", u"₹ 1000.0"_qs, u"₹ 180.0"_qs, u"₹ 1180.0"_qs},
        {"1180", std::nullopt, u"₹ 1180.0"_qs, QString(), u"₹ 1180.0"_qs},
        {"1180", "-1", u"₹ 1180.0"_qs, QString(), u"₹ 1180.0"_qs},
        {"1000", "847.46", u"₹ 847.46"_qs, u"₹ 152.54"_qs, u"₹ 1000.0"_qs},
    };
    // GST is the amount less the price before tax: 1180 - 1000 = 180, and 1000 - 847.46 = 152.54.
    // It is part of the amount, so the total does not change. Without a price before tax, or with
    // "-1", the whole amount is the price and the GST line is left out.
    for (const auto& c : cases) {
        CommonPaymentModel model = item("101", c.amount);
        model.priceWithoutGst = c.withoutGst;
        ASSERT_TRUE(open(model));
        EXPECT_EQ(value(u"Price"_qs), c.price) << c.amount;
        EXPECT_EQ(value(u"GST"_qs), c.gst) << c.amount;
        EXPECT_EQ(value(u"Total"_qs), c.total) << c.amount;
        nav.pop();
        idle();
    }
}

TEST_F(PaymentSheetTest, CouponsAndTheKickerFollowTheirRoundingRules) {
    configure();
    serveCoupon("CAP50", {{"percent_off", "10"}, {"maxdiscount", "50"}});
    serveCoupon("FIFTEEN", {{"percent_off", "15"}});
    serveCoupon("FLAT100", {{"flat_price", "100"}});
    serveCoupon("ALLFREE", {{"flat_price", "5000"}});
    // CAP50: 10% of 1000 is 100, cut to the limit of 50. FIFTEEN: 15% of 999 is 149.85, shown as
    // 150, which leaves 849. FLAT100 with a kicker of 18: 999 - 100 = 899, 18% of that is 161.82,
    // shown as 162, and 899 + 162 = 1061. The kicker is thus taken from the price after the
    // discount.
    const struct {
        const char* code;
        const char* amount;
        const char* kicker;
        QString discount, total, fees, message;
    } cases[] = {
        {"CAP50", "1000", "", u"-  ₹ 50.0"_qs, u"₹ 950.0"_qs, QString(), u"Flat ₹50.0 off ! "_qs},
        {"FIFTEEN", "999", "", u"-  ₹ 150.0"_qs, u"₹ 849.0"_qs, QString(), u"FIFTEEN applied"_qs},
        {"FLAT100", "999", "18", u"-  ₹ 100.0"_qs, u"₹ 1061.0"_qs, u"+ ₹ 162.0"_qs, u"FLAT100 applied"_qs},
        // Worth more than the price: free, never less.
        {"ALLFREE", "999", "", u"-  ₹ 999.0"_qs, u"₹ 0.0"_qs, QString(), u"ALLFREE applied"_qs},
    };
    for (const auto& c : cases) {
        CommonPaymentModel model = item("101", c.amount);
        model.kicker = c.kicker;
        ASSERT_TRUE(open(model));
        applyCoupon(QString::fromUtf8(c.code));
        EXPECT_EQ(value(u"Discount"_qs), c.discount) << c.code;
        EXPECT_EQ(value(u"Total"_qs), c.total) << c.code;
        EXPECT_EQ(value(u"Internet Handling Fees"_qs), c.fees) << c.code;
        auto* box = sheet()->findChild<QLabel*>(u"couponApplied"_qs);
        ASSERT_TRUE(box) << c.code;
        // The text after the dash is the coupon's own message, except where the limit cut the
        // discount: there it names the flat sum.
        EXPECT_TRUE(box->text().endsWith(u"Coupon Applied Successfully - "_qs + c.message))
            << box->text().toStdString();
        // All rows buy item 101, and closing the sheet drops its coupon, so the next row starts
        // without one.
        nav.pop();
        idle();
    }
}

TEST_F(PaymentSheetTest, TheKickerStartsRoundedToTheNearestAndComesBackWhenTheCouponGoes) {
    configure();
    serveCoupon("FLAT100", {{"flat_price", "100"}});
    CommonPaymentModel model = item("101", "999");
    model.kicker = "18";
    ASSERT_TRUE(open(model));
    // 18% of 999 is 179.82, shown as 180. With 100 off, the base is 899 and the fee 162, so
    // removing the coupon has to work the fee out again: 999 + 180 = 1179.
    EXPECT_EQ(value(u"Internet Handling Fees"_qs), u"+ ₹ 180.0"_qs);
    applyCoupon(u"FLAT100"_qs);
    EXPECT_EQ(value(u"Internet Handling Fees"_qs), u"+ ₹ 162.0"_qs);
    press(u"removeCoupon"_qs);
    settle([&] { return has(u"couponField"_qs); });
    EXPECT_EQ(value(u"Internet Handling Fees"_qs), u"+ ₹ 180.0"_qs);
    EXPECT_EQ(value(u"Total"_qs), u"₹ 1179.0"_qs);
    // The stored discount must go together with the one on screen, or it would outlast the
    // removal.
    EXPECT_FALSE(LocalRepo::getDiscountModel(PaymentBloc::couponItemKey(model)));
}

TEST_F(PaymentSheetTest, ARefusedCouponShowsItsTextAndLeavesTheTotal) {
    ASSERT_TRUE(open(item("101", "299")));
    applyCoupon(u"abc"_qs);
    auto* refused = sheet()->findChild<QLabel*>(u"couponFailed"_qs);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text(), u"Invalid Coupon"_qs);
    EXPECT_EQ(value(u"Total"_qs), u"₹ 299.0"_qs);
    EXPECT_TRUE(has(u"applyCoupon"_qs));
    // Typed in small letters, sent in capitals.
    EXPECT_EQ(requestsOf("get/discount_coupon").at(0).param("coupon_code"), "ABC");
}

TEST_F(PaymentSheetTest, SwitchesComeFromTheConfigurationAndItsAbsence) {
    CommonPaymentModel model = item("101", "299");
    // With nothing stored, coupons and the QR code are on and credits are off.
    ASSERT_TRUE(open(model));  // no configuration stored
    EXPECT_TRUE(has(u"applyCoupon"_qs));
    EXPECT_TRUE(has(u"scanQr"_qs));
    EXPECT_FALSE(has(u"useCredits"_qs));
    nav.pop();
    idle();
    // Turns all three round. The sheet was closed first, so the one opened next starts from these
    // values.
    configure([](ConfigurationModel& c) {
        c.basic.HIDE_QR_PAYMENT = "1";
        c.basic.ENABLE_DISCOUNT = "0";
        c.enableReferEarn = true;
    });
    ASSERT_TRUE(open(model));
    EXPECT_FALSE(has(u"applyCoupon"_qs));
    EXPECT_FALSE(has(u"scanQr"_qs));
    EXPECT_TRUE(has(u"useCredits"_qs));
}

TEST_F(PaymentSheetTest, CreditsLowerTheTotalAndGoWithTheCheckoutsRecord) {
    configure([](ConfigurationModel& c) { c.enableReferEarn = true; });
    storeCredits("500");
    // Puts a placeholder page in the checkout's place for as long as this object lives. The page
    // keeps the route it was opened with, so the record handed over can be read from it.
    testing_support::ScreenStandIn<app::CommonPaymentRoute> checkout;
    CommonPaymentModel model = item("101", "300");
    model.vexelPrice = "20";
    ASSERT_TRUE(open(model));
    check(true);
    settle([&] { return has(u"CreditsValue"_qs); });
    // Price and fee make 300 + 20 = 320. The stored 500 would cover that, yet 290 is used and 30
    // stays to be paid, so the item is not free.
    EXPECT_EQ(value(u"Credits"_qs), u"-  ₹ 290.0"_qs);
    EXPECT_EQ(value(u"Total"_qs), u"₹ 30.0"_qs);
    EXPECT_FALSE(sheet()->isFree());
    press(u"payOnline"_qs);
    auto* shown = qobject_cast<PlaceholderScreen*>(nav.topRoute());
    ASSERT_TRUE(shown);
    EXPECT_EQ(nav.topRouteName(), u"CommonPayment"_qs);
    ASSERT_TRUE(shown->route<app::CommonPaymentRoute>());
    const auto handed = shown->route<app::CommonPaymentRoute>()->model;
    // The credits travel as text, with the same figure as on the sheet but without sign or
    // currency.
    EXPECT_EQ(handed.referCredits, std::optional<std::string>("290.0"));
    EXPECT_EQ(handed.itemId, "101");
    EXPECT_FALSE(shown->route<app::CommonPaymentRoute>()->isFree);
}

// At a price of 10 the same 500 credits give nothing, where a price of 300 allowed 290. The
// message is recognised by another route lying over the sheet.
TEST_F(PaymentSheetTest, NoCreditsShowTheirMessage) {
    configure([](ConfigurationModel& c) { c.enableReferEarn = true; });
    storeCredits("500");
    ASSERT_TRUE(open(item("101", "10")));
    check(true);
    EXPECT_TRUE(settle([&] { return nav.topRouteName() != u"bottomSheet"_qs; }))
        << nav.topRouteName().toStdString();
    EXPECT_FALSE(has(u"CreditsValue"_qs));
}

TEST_F(PaymentSheetTest, ATestPassIsShownAndCountedAlsoWhenCompulsory) {
    for (const char* mandatory : {"0", "1"}) {
        configure([&](ConfigurationModel& c) { c.testPass.TEST_PASS_MANDATORY = mandatory; });
        CommonPaymentModel model = item("101", "0");
        // The item itself costs 0, so the total of 99 is the pass alone. The compulsory switch
        // makes no difference once the pass is in the record.
        model.addTestpassForGroupedPurchase(Money::whole(99));
        ASSERT_TRUE(open(model));
        EXPECT_EQ(value(u"Testpass"_qs), u"+ ₹ 99.0"_qs) << mandatory;
        EXPECT_EQ(value(u"Total"_qs), u"₹ 99.0"_qs) << mandatory;
        // A paid pass makes the item not free.
        EXPECT_FALSE(sheet()->isFree());
        EXPECT_TRUE(has(u"scanQr"_qs));
        nav.pop();
        idle();
    }
}

TEST_F(PaymentSheetTest, AFeeThatIsNoNumberIsNoFee) {
    CommonPaymentModel model = item("101", "0");
    model.vexelPrice = "null";
    ASSERT_TRUE(open(model));
    // The text "null" counts as 0, but the line is still shown, unlike for an item with no fee at
    // all. The item stays free.
    EXPECT_EQ(value(u"Internet Handling Fees"_qs), u"+ ₹ 0.0"_qs);
    EXPECT_TRUE(sheet()->isFree());
}

// A price is treated more strictly than a fee: read as 0, "ninety" would turn the item into a free
// one, so the sheet shows an error and offers no payment.
TEST_F(PaymentSheetTest, APriceThatIsNoNumberCannotBePaid) {
    ASSERT_TRUE(open(item("101", "ninety")));
    EXPECT_TRUE(has(u"priceError"_qs));
    EXPECT_FALSE(has(u"payOnline"_qs));
}

// A free item goes through the checkout, which asks the server: a refusal comes back to the
// sheet with the server's words and grants nothing; an accepted one ends at home.
TEST_F(PaymentSheetTest, AFreeItemIsGrantedOnlyOnceTheServerAccepts) {
    const testing_support::ScreenStandIn<HomeRoute> home;
    // 101 is priced on the server, 102 is free there.
    ASSERT_TRUE(open(item("101", "0")));
    EXPECT_FALSE(has(u"scanQr"_qs));
    // Twice, because a refusal must leave the sheet usable: the second press asks the server again
    // and gets the same answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        press(u"payOnline"_qs);
        EXPECT_EQ(takeMessage(), u"This item is not free: please pay for it"_qs) << "attempt " << attempt;
        // The checkout covers the sheet while it asks, so the sheet is found again only after the
        // checkout has closed.
        EXPECT_TRUE(settle([&] { return sheet() != nullptr; })) << "back on the sheet";
    }

    nav.pop();
    idle();
    ASSERT_TRUE(open(item("102", "0")));
    press(u"payOnline"_qs);
    EXPECT_EQ(takeMessage(), u"Transaction Successful"_qs);
    // A depth of 1 shows that the sheet and the checkout are gone from the stack and not merely
    // covered by home.
    EXPECT_TRUE(settle([&] { return nav.depth() == 1 && nav.topRouteName() == u"Home"_qs; }));
    EXPECT_FALSE(sheet());
    // Two refused attempts for 101 and one accepted for 102.
    EXPECT_EQ(requestsOf("post/add_free_purchase").size(), 3u);
}

TEST_F(PaymentSheetTest, ACouponLeftInADismissedSheetIsDropped) {
    configure();
    CommonPaymentModel model = item("101", "299");
    ASSERT_TRUE(open(model));
    applyCoupon(u"SAVE10"_qs);
    // The coupon takes 30 off: 299 - 30 = 269.
    EXPECT_EQ(value(u"Total"_qs), u"₹ 269.0"_qs);
    ASSERT_TRUE(LocalRepo::getDiscountModel(PaymentBloc::couponItemKey(model)));
    nav.pop();
    // The discount is removed by a task that runs after the sheet has closed, so the test waits
    // for it.
    EXPECT_TRUE(settle([&] { return !LocalRepo::getDiscountModel(PaymentBloc::couponItemKey(model)); }));
}

TEST_F(PaymentSheetTest, ACouponChosenOnTheCoursePageIsThereWhenTheSheetOpens) {
    // Stored under the item's id before the sheet opens. The sheet then applies the code by
    // itself, with no button pressed.
    LocalRepo::setAppliedCoupon("101",
                                Json{{"coupon_code", "SAVE10"}, {"expiry_date", "2030-12-31 23:59:59"}});
    ASSERT_TRUE(open(item("101", "299", PaymentItemType::course)));
    settle([&] { return has(u"couponApplied"_qs); });
    EXPECT_EQ(value(u"Discount"_qs), u"-  ₹ 30.0"_qs);
    // The choice is used up once the sheet has taken it over, so it is not applied again at a
    // later opening.
    EXPECT_FALSE(LocalRepo::getAppliedCoupon("101"));
}

TEST_F(PaymentSheetTest, StudyMaterialsBuyOpensTheSheet) {
    CommonPaymentModel model = item("101", "299");
    app::navigate(nav.topRoute(), app::HandlePurchaseRoute{.model = model});
    ASSERT_TRUE(settle([&] { return sheet() != nullptr; }));
    // This route leads to the payment helper and ends in the sheet, not in a page of its own.
    EXPECT_FALSE(qobject_cast<PlaceholderScreen*>(nav.topRoute()));
    // The record has to arrive unchanged, with no pass or coupon added on the way.
    EXPECT_EQ(sheet()->model(), model);
}

}  // namespace
}  // namespace payment_sheet_test
