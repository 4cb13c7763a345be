/*
 * Drives purchases through the payment helper and checks when the test pass is added to an item,
 * offered in a dialog first, or left out. The decision rests on records in local storage, namely
 * the flag that the pass may be bought and the configuration with its price and compulsory switch,
 * so the tests write these before a purchase starts. A purchase then runs as a task of its own,
 * and the tests wait for it to settle and look at the top route for the offer or the payment
 * sheet. Errors raised on the way are collected, which tells a failed purchase from one that was
 * dismissed.
 */
#include <QLabel>
#include <QPushButton>

#include "app/blocs/tiles/secondary_home_bloc.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/payment/test_purchase_card.h"
#include "app/screens/payment/testpass_payment_dialog.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "tests/app/payment/payment_fixture.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/ui_events.h"

namespace payment_helper_test {
namespace {

using Json = nlohmann::ordered_json;
using namespace app;

class PaymentHelperTest : public payment_test::PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // The reporter holds a pointer to this fixture, so it must be taken down before the
        // fixture goes.
        platform::setErrorReporter([this](const QString&, const QString& message) { reported << message; });
    }
    void TearDown() override {
        // Cleared ahead of the base class, so nothing that fails while the base is torn down is
        // written to the list.
        platform::setErrorReporter({});
        PaymentTest::TearDown();
    }

    template <typename W>
    W* shown() const {
        // Looks at the top route alone: a sheet covered by another route counts as not shown, and
        // so does an empty stack.
        return nav.topRoute() ? nav.topRoute()->findChild<W*>() : nullptr;
    }
    void press(const QString& name) {
        QWidget* widget = nav.topRoute() ? nav.topRoute()->findChild<QWidget*>(name) : nullptr;
        // A failed assertion leaves this helper but not the test that called it, which goes on
        // with its next line.
        ASSERT_TRUE(widget) << name.toStdString();
        clickWidget(widget);
        idle();
    }

    QStringList reported;
};

TEST_F(PaymentHelperTest, TheTestPassIsAddedOfferedOrLeftOutAsTheRulesSay) {
    // What a row expects: the sheet at once; the offer first, answered by skipping, adding or
    // closing it; or neither window, with an error reported.
    enum class Then { sheet, skip, add, dismiss, nothing };
    // An empty forSale leaves the flag unstored, which counts as not for sale. The pass price is
    // the one the sheet's model should carry: 99 when the pass is added to item 101, 0 when it is
    // left out, and also 0 when the pass is bought on its own, since it is then the item itself.
    const struct {
        const char* name;
        std::optional<bool> forSale;
        std::optional<std::string> mandatory;  // none: no configuration stored
        const char* price;
        bool ignore;
        bool direct;
        Then then;
        bool selected, directPurchase;
        long passPrice;
    } cases[] = {
        {"not for sale", std::nullopt, "1", "99", false, false, Then::sheet, false, false, 0},
        {"for sale, compulsory", true, "1", "99", false, false, Then::sheet, true, false, 99},
        {"for sale, offered, skipped", true, "0", "99", false, false, Then::skip, false, false, 0},
        {"for sale, offered, added", true, "0", "99", false, false, Then::add, true, false, 99},
        {"for sale, offered, dismissed", true, "0", "99", false, false, Then::dismiss, false, false, 0},
        {"bought on its own", true, "1", "99", false, true, Then::sheet, true, true, 0},
        {"ignored", true, "1", "99", true, false, Then::sheet, false, false, 0},
        {"no configuration", true, std::nullopt, "99", false, false, Then::nothing, false, false, 0},
        {"compulsory, price no number", true, "1", "abc", false, false, Then::nothing, false, false, 0},
    };
    for (const auto& c : cases) {
        while (nav.depth() > 1) nav.pop();
        idle();
        // The rows share one store. Without this, the "no configuration" row would find the
        // configuration of the row before it, and a flag set earlier would outlive its row.
        LocalRepo::remove("TESTPASS_PURCHASE_STATUS");
        LocalRepo::remove("CONFIGURATION");
        FlavorConfig::instance().remoteAppConfig = nullptr;
        if (c.forSale) LocalRepo::setCanPurchaseTestpass(*c.forSale);
        if (c.mandatory)
            configure([&](ConfigurationModel& config) {
                config.testPass.TEST_PASS_MANDATORY = c.mandatory;
                config.testPass.TEST_PASS_PRICE = c.price;
            });
        // Emptied per row, so an error from an earlier row cannot satisfy the check below.
        reported.clear();
        const CommonPaymentModel model = item("101", "299");
        // Started without waiting for its end: the task stays open as long as the window it
        // opened, and the row has to answer that window first.
        platform::fireAndForget(
            PaymentHelper().startIndividualPayment(nav.topRoute(), model, c.ignore, Json::object(), c.direct),
            u"test"_qs);
        idle();
        if (c.then == Then::skip || c.then == Then::add || c.then == Then::dismiss) {
            ASSERT_TRUE(shown<TestpassPaymentDialog>()) << c.name;
            // These rows have the compulsory switch at "0", so the offer carries a way to decline.
            EXPECT_TRUE(nav.topRoute()->findChild<QWidget*>(u"skipTestPass"_qs)) << c.name;
            // Closing the offer is not the same as skipping the pass: skipping goes on to the
            // sheet without it, closing ends the whole purchase.
            if (c.then == Then::dismiss)
                nav.pop();
            else
                press(c.then == Then::add ? u"addTestPass"_qs : u"skipTestPass"_qs);
            idle();
        }
        EXPECT_FALSE(shown<TestpassPaymentDialog>()) << c.name;
        auto* sheet = shown<IndividualPaymentDialog>();
        if (c.then == Then::nothing || c.then == Then::dismiss) {
            EXPECT_FALSE(sheet) << c.name;
            // "Below" is the plain first route, so nothing was left open above it.
            EXPECT_EQ(nav.topRouteName(), u"Below"_qs) << c.name;
            if (c.then == Then::nothing) {
                // A missing configuration or a price such as "abc" has to end in an error, not in
                // a sheet that quietly sells the item without its pass or with one at 0.
                EXPECT_FALSE(reported.isEmpty()) << c.name;
            }
            continue;
        }
        ASSERT_TRUE(sheet) << c.name;
        EXPECT_EQ(sheet->model().isTestpassSelected, c.selected) << c.name;
        EXPECT_EQ(sheet->model().testpassDirectPurchase, c.directPurchase) << c.name;
        // The price travels with the selection: the compulsory row gives 99, while the ignored row
        // gives 0 although its configuration also says 99.
        EXPECT_EQ(sheet->model().testpassPrice, Money::whole(c.passPrice)) << c.name;
        nav.pop();
        idle();
    }
}

TEST_F(PaymentHelperTest, ACompulsoryPassOffersOnlyContinue) {
    TestPassRemoteConfig config;
    config.TEST_PASS_MANDATORY = "1";
    TestpassPaymentDialog offer(config);
    // With the switch at "1" the pass cannot be declined, so the skip button is not built. The
    // other button keeps its object name and changes its text.
    EXPECT_FALSE(offer.findChild<QWidget*>(u"skipTestPass"_qs));
    auto* add = offer.findChild<QPushButton*>(u"addTestPass"_qs);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text(), u"Continue"_qs);
}

TEST_F(PaymentHelperTest, ATestSeriesWithoutAnOfferShowsAndChargesItsPrice) {
    const struct {
        const char* offer;
        const char* amount;
        bool struck;
    } cases[] = {{"-1", "500", false}, {"", "500", false}, {"299", "299", true}};
    // Both "-1" and an empty offer mean that there is none: the list price of 500 is charged and
    // no struck-out label appears. An offer of "299" is charged in its place, with the list price
    // shown beside it.
    for (const auto& c : cases) {
        const TestSeriesData series = TestSeriesData::fromJson(Json{{"id", "31"},
                                                                    {"title", "Mock series"},
                                                                    {"price", "500"},
                                                                    {"offer_price", c.offer},
                                                                    {"logo", ""}});
        TestPurchaseCard card(series);
        EXPECT_EQ(card.findChild<QLabel*>(u"seriesListPrice"_qs) != nullptr, c.struck) << c.offer;
        const CommonPaymentModel model = TestPurchaseCard::paymentModel(series);
        EXPECT_EQ(model.amount, c.amount) << c.offer;
        EXPECT_EQ(model.itemType, PaymentItemType::testSeries);
    }
}

// The records "Buy Now" and "Unlock All Test Series" hand to the payment helper.
TEST_F(PaymentHelperTest, TheSeriesAndThePassCheckoutRecordsCarryTheirItems) {
    // No offer price is given here, so the amount falls back to the price of 499.
    const TestSeriesData series = TestSeriesData::fromJson(
        Json{{"id", "9"}, {"title", "Series"}, {"price", "499"}, {"logo", "l.png"}, {"price_kicker", "5"}});
    const CommonPaymentModel forSeries = MockTestPackage::seriesCheckout(series);
    EXPECT_EQ(forSeries.itemId, "9");
    EXPECT_EQ(forSeries.itemType, PaymentItemType::testSeries);
    EXPECT_EQ(forSeries.title, "Series");
    EXPECT_EQ(forSeries.amount, "499");
    EXPECT_EQ(forSeries.image, std::optional<std::string>("l.png"));
    EXPECT_EQ(forSeries.kicker, "5");
    EXPECT_FALSE(forSeries.currency);
    EXPECT_FALSE(forSeries.isTestpassSelected || forSeries.testpassDirectPurchase ||
                 forSeries.allowCouponInput);
    EXPECT_EQ(forSeries.testpassPrice, Money::whole(0));
    const TestPassData pass = TestPassData::fromJson(Json{{"id", "70"},
                                                          {"course_name", "Velmora Test Pass"},
                                                          {"price", "999"},
                                                          {"small_course_logo", ""},
                                                          {"price_kicker", "Launch offer"}});
    const CommonPaymentModel forPass = MockTestPackage::testPassCheckout(pass);
    EXPECT_EQ(forPass.itemId, "70");
    EXPECT_EQ(forPass.itemType, PaymentItemType::testpass);
    EXPECT_EQ(forPass.title, "Velmora Test Pass");
    EXPECT_EQ(forPass.amount, "999");
    EXPECT_EQ(forPass.kicker, "Launch offer");
    EXPECT_TRUE(forPass.isTestpassSelected) << "the pass is the item";
    // Not set in the record itself. The sheet in the next test does carry it, so it is added on
    // the way there.
    EXPECT_FALSE(forPass.testpassDirectPurchase);
}

// "Unlock All Test Series" above a pass's series buys the stored pass itself, straight into the
// payment sheet, when the student may buy one; else it does nothing.
TEST_F(PaymentHelperTest, UnlockAllTestSeriesBuysTheStoredPassItself) {
    // A pass that is for sale but not compulsory would normally bring up the offer, which gives
    // the check for its absence below a meaning.
    configure([](ConfigurationModel& config) {
        config.testPass.TEST_PASS_MANDATORY = "0";
        config.testPass.TEST_PASS_PRICE = "999";
    });
    LocalRepo::setTestpassData(Json{{"id", "70"},
                                    {"course_name", "Velmora Test Pass"},
                                    {"price", "999"},
                                    {"small_course_logo", ""},
                                    {"price_kicker", "Launch offer"}});
    // Its id differs from the stored pass's: the sheet must carry 70, not 811.
    const TestSeriesData series =
        TestSeriesData::fromJson(Json{{"id", "811"}, {"title", "SSC Pass Mocks"}, {"is_paid", "0"}});
    for (const bool forSale : {false, true}) {
        SCOPED_TRACE(forSale ? "for sale" : "not for sale");
        LocalRepo::setCanPurchaseTestpass(forSale);
        auto* header = new MockTestPackage(series, true, nav.topRoute());
        QPushButton* unlock = nullptr;
        // The button is found by its text.
        for (auto* button : header->findChildren<QPushButton*>())
            if (button->text() == QString::fromLatin1(MockTestPackage::kUnlock)) unlock = button;
        ASSERT_TRUE(unlock);
        unlock->click();
        idle();
        EXPECT_FALSE(shown<TestpassPaymentDialog>()) << "the pass is the item: nothing to offer";
        auto* sheet = shown<IndividualPaymentDialog>();
        // The same click opens the sheet when the pass may be bought and does nothing when it may
        // not.
        EXPECT_EQ(sheet != nullptr, forSale);
        if (sheet) {
            EXPECT_EQ(sheet->model().itemType, PaymentItemType::testpass);
            EXPECT_EQ(sheet->model().itemId, "70");
            EXPECT_EQ(sheet->model().amount, "999");
            EXPECT_TRUE(sheet->model().isTestpassSelected);
            EXPECT_TRUE(sheet->model().testpassDirectPurchase);
            // The 999 is already the item's amount; a pass price on top would count it twice.
            EXPECT_EQ(sheet->model().testpassPrice, Money::whole(0));
            nav.pop();
            idle();
        }
        delete header;
    }
    // Covers both rounds: a pass that is not for sale is a quiet no, not an error.
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u"; "_qs).toStdString();
}

// The sandbox sells the test pass: home's tile check finds none bought, so a purchase first offers
// it at the configured price, and the pass's own tile stays hidden until one is bought.
TEST_F(PaymentHelperTest, TheSandboxSellsTheTestPass) {
    auto env = std::make_shared<api_test::TestApiEnvironment>();
    // All three base addresses point at the local server, so whichever one a call uses, it arrives
    // there.
    env->base = env->alias = env->testPassBase = QString::fromStdString(server.baseUrl());
    env->userId = u"42"_qs;
    MainNetworkClient client{env};
    NetworkHelper sandbox{client};
    const ConfigurationModel config = testing_support::await(sandbox.getConfiguration());
    LocalRepo::setConfiguration(config);
    FlavorConfig::instance().remoteAppConfig = nullptr;
    SecondaryHomeBloc home(sandbox);
    std::vector<SecondaryHomeState> states;
    // Declared after the list it writes to, and therefore destroyed before it.
    auto subscription = home.listen([&](const SecondaryHomeState& state) { states.push_back(state); });
    home.add(LoadDashBoardTiles{config});
    ASSERT_TRUE(settle(
        [&] { return !states.empty() && std::holds_alternative<DashboardTilesLoaded>(states.back()); }));
    EXPECT_EQ(requestsOf("get/test_pass_subscription_list").size(), 1u);
    for (const TileModel& tile : std::get<DashboardTilesLoaded>(states.back()).tiles)
        EXPECT_NE(tile.type, TileType::testPass);
    // Loading the tiles also stores this flag. The purchase below depends on it, so the home step
    // has to come first.
    EXPECT_EQ(LocalRepo::getCanPurchaseTestpass(), std::optional<bool>(true));

    PaymentHelper().handlePurchase(nav.topRoute(), item("101", "299"), false);
    ASSERT_TRUE(settle([&] { return shown<TestpassPaymentDialog>() != nullptr; }));
    press(u"addTestPass"_qs);
    ASSERT_TRUE(settle([&] { return shown<IndividualPaymentDialog>() != nullptr; }));
    EXPECT_TRUE(shown<IndividualPaymentDialog>()->model().isTestpassSelected);
    // The 999 comes from the configuration fetched above, not from the item, whose own price is
    // 299.
    EXPECT_EQ(shown<IndividualPaymentDialog>()->model().testpassPrice, Money::whole(999));
}
}  // namespace
}  // namespace payment_helper_test
