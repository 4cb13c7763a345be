/*
 * Tests the way from "buy" to a payment record: which sheet comes first, which add-ons follow, and
 * what the record finally holds. The same fixture base carries on into the store, the delivery
 * forms, instalments and coupons, since they end in the same kind of record. Static rules are
 * checked with tables of cases, and the screens by opening them on a test navigator and waiting
 * for routes or answers. In most tests a recorder stands in for the payment helper and fills
 * handedOver; the last suite removes it and goes on to the real payment dialog.
 */
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <set>

#include "app/ui/media_details.h"
#include "platform/ui/responsive.h"
#include "tests/app/support/window_size.h"
#include "app/blocs/study_material/study_materials_bloc.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/models/discount_data_model.h"
#include "app/models/search_product_model.h"
#include "app/screens/course_purchase/featured_discount_coupons.h"
#include "app/screens/course_purchase/installment_screen.h"
#include "app/screens/course_purchase/plan_selectors.h"
#include "app/screens/course_purchase/purchase_offer_sheets.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/course_purchase_routes.h"
#include "app/screens/routes/store_routes.h"
#include "app/screens/store/order_forms.h"
#include "app/screens/store/product_info.h"
#include "app/screens/store/product_parts.h"
#include "app/screens/store/product_thumbnail_slider.h"
#include "app/screens/store/store.h"
#include "app/screens/store/store_card.h"
#include "app/storage/local_repo.h"
#include "app/ui/carousel.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/error_reporter.h"
#include "tests/app/course_purchase/course_purchase_fixture.h"
#include "tests/app/support/flavor_scope.h"
#include "tests/app/support/ui_events.h"

namespace course_purchase_helper_test {
namespace {

using namespace app;
using course_purchase_test::CoursePurchaseTest;
using Json = nlohmann::ordered_json;
using Start = CoursePurchaseHelper::Start;
using AddOn = CoursePurchaseHelper::AddOn;

// Collects the messages given to the error reporter, beside the records the base class collects,
// so a test can tell a purchase that failed with an error from one that merely stopped.
class CoursePurchaseHelperTest : public CoursePurchaseTest {
protected:
    void SetUp() override {
        CoursePurchaseTest::SetUp();
        // The reporter is global and this lambda holds the fixture's address, so TearDown has to
        // clear it before the fixture is destroyed; otherwise a later error would write into a
        // dead object.
        platform::setErrorReporter([this](const QString&, const QString& message) { reported << message; });
    }
    void TearDown() override {
        platform::setErrorReporter({});
        // The flavor configuration outlives a test. The first-step table stores a configuration in
        // it, and a leftover one would turn "quick pay without it" into quick pay for whatever
        // runs next.
        FlavorConfig::instance().remoteAppConfig = nullptr;
        CoursePurchaseTest::TearDown();
    }
    // Starts from the route on top at that moment, so a test that has just opened a screen buys
    // from that screen. Leaving out the plan or the instalments means that no such choice has been
    // made yet, which is what brings up the sheets.
    void buy(const AllCourseData& c, std::optional<PricingPlan> plan = std::nullopt,
             std::optional<std::vector<InstallmentPlan>> instalments = std::nullopt) {
        CoursePurchaseHelper::startPurchase(nav.topRoute(), c, false, std::move(plan),
                                            std::move(instalments));
    }
    // Gives every number the same price and marks it selectable, so the tests that use it differ
    // just in which instalments are paid.
    static std::vector<InstallmentPlan> instalments(std::initializer_list<int> numbers, double price = 1500) {
        std::vector<InstallmentPlan> list;
        for (int n : numbers) list.push_back(InstallmentPlan::fromJson(instalment(n, price, 1)));
        return list;
    }
    // The flag is text, and the tests pass "0", "1" and "" for it. The material lists at 500 and
    // sells for 300; it is the 300 that an accepted offer adds to the amount.
    static Json material(const std::string& compulsory) {
        return Json{{"study_material_id", "7"},
                    {"study_material_compulsory", compulsory},
                    {"study_material",
                     {{"id", "7"}, {"title", "Notes"}, {"price", "500"}, {"discount_price", "300"}}}};
    }
    // Same shape as the material, but the book has a price of 300 and no discounted one.
    static Json book(const std::string& compulsory) {
        return Json{{"book_id", "9"},
                    {"book_compulsory", compulsory},
                    {"book", {{"id", "9"}, {"title", "Algebra Book"}, {"price", "300"}}}};
    }
    // Later parts win on a shared key. The "book id 0" row depends on that: it takes a whole book
    // and then replaces just its id.
    static Json merged(std::initializer_list<Json> parts) {
        Json all = Json::object();
        for (const Json& part : parts)
            for (const auto& [key, value] : part.items()) all[key] = value;
        return all;
    }

    // Filled by the reporter set in SetUp, in the order the errors arrive.
    QStringList reported;
};

// firstStep decides from the record and two flags alone, so the table needs no screen open and
// covers each way the flow can begin or refuse to.
TEST_F(CoursePurchaseHelperTest, TheFirstStepFollowsTheCourseAndTheChoicesMade) {
    const Json plans{{"pricing_plans", Json::array({plan("p1", "1180", "1000", "2000")})}};
    const Json subscriptions{
        {"subscription_plans", Json::array({{{"id", "s1"}, {"price", "500"}, {"mrp", "900"}}})}};
    // What the rows fix: quick pay needs both the course's flag and a cached configuration; a
    // price of -1 is refused unless the course is bought; a subscription sheet comes even when a
    // pricing plan was chosen beforehand; a chosen plan skips the pricing sheet; and instalments
    // pass over both sheets although the course has plans of both kinds.
    const struct {
        const char* name;
        Json fields;
        bool instalments, preSelected, configCached;
        Start expected;
    } cases[] = {
        {"payment off, as a number", {{"allow_payment", 0}}, false, false, false, Start::disabled},
        {"payment off, as text", {{"allow_payment", "0"}}, false, false, false, Start::disabled},
        {"quick pay with the configuration",
         {{"is_sebi_flow_enabled", "1"}},
         false,
         false,
         true,
         Start::quickPay},
        {"quick pay without it", {{"is_sebi_flow_enabled", "1"}}, false, false, false, Start::proceed},
        {"price 0", {{"price", "0"}}, false, false, false, Start::proceed},
        {"price -1, bought", {{"price", "-1"}, {"is_paid", "1"}}, false, false, false, Start::proceed},
        {"price -1, not bought",
         {{"price", "-1"}, {"is_paid", "0"}},
         false,
         false,
         false,
         Start::invalidPrice},
        {"subscription beats a chosen plan", merged({plans, subscriptions}), false, true, false,
         Start::subscriptionSheet},
        {"a chosen plan skips its sheet", plans, false, true, false, Start::proceed},
        {"plans without a choice", plans, false, false, false, Start::pricingSheet},
        {"instalments go straight on", merged({plans, subscriptions}), true, false, false, Start::proceed},
    };
    for (const auto& c : cases) {
        // Set anew for each row, null included, so a cached configuration does not carry over into
        // the next one. A default-built configuration is enough, because the row asks just whether
        // one is there.
        FlavorConfig::instance().remoteAppConfig =
            c.configCached ? std::make_shared<const ConfigurationModel>() : nullptr;
        EXPECT_EQ(CoursePurchaseHelper::firstStep(course(c.fields), c.instalments, c.preSelected), c.expected)
            << c.name;
    }
    // A price that is no number throws rather than picking a step. So does a bought flag that is
    // no number when the price is -1, the case in which the flag decides the outcome.
    EXPECT_THROW(CoursePurchaseHelper::firstStep(course({{"price", "free"}}), false, false),
                 std::invalid_argument);
    EXPECT_THROW(CoursePurchaseHelper::firstStep(course({{"price", "-1"}, {"is_paid", "yes"}}), false, false),
                 std::invalid_argument);
}

// addOnStep picks the one offer that follows the plan choice, or the direct hand-over when there
// is nothing to offer.
TEST_F(CoursePurchaseHelperTest, TheAddOnsOfferedFollowTheirOrderAndTheInstalmentsPaid) {
    const Json upsells{{"upsell_items", Json::array({upsell("1", "199")})}};
    // Upsells come before material, and material before a book, even a compulsory one. With
    // instalments chosen, the count of those already paid decides: at 2 the offers are skipped,
    // while 0 or a missing count is a first payment and still gets them. A blank compulsory flag
    // counts as optional. An id of "0", or an id without its record, offers nothing.
    const struct {
        const char* name;
        Json fields;
        std::optional<std::vector<InstallmentPlan>> instalments;
        AddOn expected;
    } cases[] = {
        {"later instalments", merged({upsells, {{"noofpaidemis", "2"}}}), instalments({3, 4}),
         AddOn::handOver},
        {"first instalment", merged({upsells, {{"noofpaidemis", "0"}}}), instalments({1}),
         AddOn::upsellSheet},
        {"first instalment, count missing", upsells, instalments({1}), AddOn::upsellSheet},
        {"upsell before material", merged({upsells, material("0")}), std::nullopt, AddOn::upsellSheet},
        {"material offered", material("0"), std::nullopt, AddOn::studyMaterialSheet},
        {"material blank compulsory", material(""), std::nullopt, AddOn::studyMaterialSheet},
        {"material compulsory", material("1"), std::nullopt, AddOn::studyMaterialCompulsory},
        {"material before book", merged({material("0"), book("1")}), std::nullopt, AddOn::studyMaterialSheet},
        {"book compulsory", book("1"), std::nullopt, AddOn::bookCompulsory},
        {"book offered", book("0"), std::nullopt, AddOn::bookSheet},
        {"book id 0", merged({book("0"), {{"book_id", "0"}}}), std::nullopt, AddOn::handOver},
        {"material id without record", {{"study_material_id", "7"}}, std::nullopt, AddOn::handOver},
        {"nothing", Json::object(), std::nullopt, AddOn::handOver},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoursePurchaseHelper::addOnStep(course(c.fields), c.instalments), c.expected) << c.name;
    // The paid count is read as a number once instalments are chosen, so text such as "two" throws
    // instead of passing for a first payment.
    EXPECT_THROW(CoursePurchaseHelper::addOnStep(course({{"noofpaidemis", "two"}}), instalments({2})),
                 std::invalid_argument);
}

// Builds the record twice from one course, first under its own id and then under the linked one,
// to show which fields the linked form changes.
TEST_F(CoursePurchaseHelperTest, TheRecordCarriesTheCourseAndTheLinkedForm) {
    const AllCourseData c = course({{"linked_course_id", "905"},
                                    {"folder_wise_course", "1"},
                                    {"vexel_price", 20},
                                    {"is_tgconnect_enabled", "1"},
                                    {"disable_discount_code", "1"},
                                    {"currency", "USD"}});
    // The folder flag turns the item type from a plain course into a folder course, and the
    // numeric 20 comes out as the text "20". The coupon field stays allowed although this course
    // carries disable_discount_code.
    const CommonPaymentModel own = CoursePurchaseHelper::createPaymentModel(c, {});
    EXPECT_EQ(own.itemId, "42");
    EXPECT_EQ(own.itemType, PaymentItemType::folderCourse);
    EXPECT_EQ(own.title, "Algebra");
    EXPECT_EQ(own.amount, "1180");
    EXPECT_EQ(own.priceWithoutGst, "1000");
    EXPECT_EQ(own.kicker, "10");
    EXPECT_EQ(own.currency, "USD");
    EXPECT_EQ(own.vexelPrice, "20");
    EXPECT_EQ(own.showTelegramDialog, true);
    EXPECT_TRUE(own.allowCouponInput);
    EXPECT_EQ(own.corbennyTeacherId, "");
    // Linked, the record is sold under linked_course_id: 905 takes the place of 42 as the item id
    // and also fills the teacher id, which was empty before.
    CoursePurchaseHelper::Options linked;
    linked.isLinkedCourse = true;
    const CommonPaymentModel other = CoursePurchaseHelper::createPaymentModel(c, {}, linked);
    EXPECT_EQ(other.itemId, "905");
    EXPECT_EQ(other.itemType, PaymentItemType::linkedCourse);
    EXPECT_EQ(other.corbennyTeacherId, "905");
    // The id has to be text. A numeric 42 throws here instead of being converted, unlike the
    // numeric vexel_price above.
    EXPECT_THROW(CoursePurchaseHelper::createPaymentModel(course({{"id", 42}}), {}), std::invalid_argument);
}

// Follows a purchase through two sheets in a row and checks that the plan picked in the first sets
// the base for the total in the second.
TEST_F(CoursePurchaseHelperTest, APlanChosenInItsSheetReachesTheUpsellSheetWhoseTotalIsThePlans) {
    const AllCourseData c =
        course({{"pricing_plans",
                 Json::array({plan("p1", "1180", "1000", "2000"), plan("p2", "2360", "2000", "3000")})},
                {"upsell_items", Json::array({upsell("1", "199.50"), upsell("2", "100")})}});
    buy(c);
    auto* selector = awaitTop<PricingPlanSelector>();
    ASSERT_TRUE(selector);
    selector->proceed();  // nothing chosen: stays
    idle();
    // Getting the same pointer back shows that the sheet neither closed nor was replaced by a
    // fresh one.
    EXPECT_EQ(awaitTop<PricingPlanSelector>(), selector);
    selector->select(1);
    selector->proceed();
    auto* upsellSheet = awaitTop<UpsellSheet>();
    ASSERT_TRUE(upsellSheet);
    // The plan's 2360, not the course's 1180.
    EXPECT_EQ(upsellSheet->totalText(), u"Total Amount: \u20B92360"_qs);
    upsellSheet->toggle(0);
    EXPECT_EQ(upsellSheet->totalText(), u"Total Amount: \u20B92560"_qs);  // 2559.50 to the nearest
    // With both items ticked and the first one then unticked, the total has to be worked out again
    // from 2360 plus 100. Summing already rounded totals would drift, since the first item alone
    // costs 199.50.
    upsellSheet->toggle(1);
    upsellSheet->toggle(0);
    EXPECT_EQ(upsellSheet->totalText(), u"Total Amount: \u20B92460"_qs);
    upsellSheet->proceed();
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    const CommonPaymentModel& model = handedOver.back();
    ASSERT_TRUE(model.coursePricingPlan);
    EXPECT_EQ(AllCourseData::textOf(model.coursePricingPlan->id), "p2");
    // The amount stays at the plan's price. The ticked extra travels in upsellItems beside it, so
    // whoever takes the record has to add it and must not expect it in the amount.
    EXPECT_EQ(model.amount, "2360");
    ASSERT_TRUE(model.upsellItems);
    ASSERT_EQ(model.upsellItems->size(), 1u);
    // The second item is the one still ticked; the first was ticked and unticked again and must
    // not be left in the list.
    EXPECT_EQ(AllCourseData::textOf(model.upsellItems->front().id), "2");
}

// The courses the sandbox program serves for buying: plans and an add-on on one; a subscription,
// compulsory material and instalments (two paid) on the other.
TEST_F(CoursePurchaseHelperTest, TheSandboxCoursesGoFromBuyToTheRecord) {
    // Reads the served file straight from the source tree, without a request. If the file cannot
    // be opened the text is empty, the expectation fails and the parser then throws, so the test
    // ends here rather than going on with an empty course.
    const auto served = [](const char* id) {
        QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/catalogue/course_%1.json")
                       .arg(QString::fromLatin1(id)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << id;
        return AllCourseData::fromJson(Json::parse(file.readAll().toStdString())["data"][0]);
    };
    const AllCourseData plans = served("42");
    buy(plans);
    auto* selector = awaitTop<PricingPlanSelector>();
    ASSERT_TRUE(selector);
    selector->select(0);
    selector->proceed();
    auto* upsellSheet = awaitTop<UpsellSheet>();
    ASSERT_TRUE(upsellSheet);
    EXPECT_EQ(upsellSheet->totalText(), u"Total Amount: \u20B91180"_qs);
    upsellSheet->toggle(0);
    // The plan's 1180 plus the 199 of the first extra. The record checked below still says 1180,
    // with the extra listed separately.
    EXPECT_EQ(upsellSheet->totalText(), u"Total Amount: \u20B91379"_qs);
    upsellSheet->proceed();
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    const CommonPaymentModel& model = handedOver.back();
    ASSERT_TRUE(model.coursePricingPlan);
    EXPECT_EQ(AllCourseData::textOf(model.coursePricingPlan->id), "421");
    EXPECT_EQ(model.amount, "1180");
    ASSERT_TRUE(model.upsellItems);
    EXPECT_EQ(model.upsellItems->size(), 1u);

    // The subscription comes first; the compulsory material goes with it and adds nothing.
    const AllCourseData instalments = served("43");
    // Each later wait is for a non-empty list, so the previous record has to go first; otherwise
    // the wait would end at once and the checks would read the old purchase.
    handedOver.clear();
    buy(instalments);
    auto* subscriptions = awaitTop<SubscriptionPlanSelector>();
    ASSERT_TRUE(subscriptions);
    subscriptions->select(0);
    subscriptions->proceed();
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    ASSERT_TRUE(handedOver.back().subscriptionPlan);
    EXPECT_EQ(handedOver.back().amount, "500");
    // The material is marked as taken while the amount stays at the subscription's 500, and no
    // sheet asks about it.
    EXPECT_TRUE(handedOver.back().isStudyMaterialSelected);
    handedOver.clear();
    idle();
    auto* screen = new InstallmentScreen(instalments);
    openScreen(screen, u"InstallmentScreen"_qs);
    // lastIndex counts from 0, so two paid instalments give 1 and the next one that can be tapped
    // is index 2.
    EXPECT_EQ(screen->lastIndex(), 1) << "two paid";
    screen->tap(2);
    ASSERT_EQ(screen->chosen().size(), 1u);
    EXPECT_EQ(InstallmentScreen::buttonText(instalments), u"Pay Now"_qs);
    // Later instalments go straight on, without the add-on offers.
    buy(instalments, std::nullopt, screen->chosen());
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    ASSERT_TRUE(handedOver.back().selectedInstallmentPlans);
    EXPECT_EQ(handedOver.back().selectedInstallmentPlans->size(), 1u);
    // The same course opened its subscription sheet a moment ago. With instalments passed in, the
    // record must carry no subscription at all.
    EXPECT_FALSE(handedOver.back().subscriptionPlan);
}

// Covers the two ways out of the upsell sheet: going on with nothing ticked, which is still a
// purchase, and closing the sheet, which is not.
TEST_F(CoursePurchaseHelperTest, NothingTickedStillReachesThePaymentSheetAndDismissingEndsIt) {
    const AllCourseData c = course({{"upsell_items", Json::array({upsell("1", "199")})}});
    buy(c);
    auto* sheet = awaitTop<UpsellSheet>();
    ASSERT_TRUE(sheet);
    sheet->proceed();
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    // The list is present but empty. That differs from having no list, which would mean the extras
    // were not put to the student.
    ASSERT_TRUE(handedOver.back().upsellItems);
    EXPECT_TRUE(handedOver.back().upsellItems->empty());

    handedOver.clear();
    buy(c);
    ASSERT_TRUE(awaitTop<UpsellSheet>());
    // Removes the sheet without a choice. The idle after it gives a record handed over by mistake
    // the time to turn up before the list is checked.
    nav.pop();
    idle();
    EXPECT_TRUE(handedOver.empty());
}

// The course offers both kinds of plan and the caller has even chosen a pricing plan, yet the
// record may carry just the subscription.
TEST_F(CoursePurchaseHelperTest, ASubscriptionChosenGoesOnWithoutAPricingPlan) {
    const AllCourseData c =
        course({{"pricing_plans", Json::array({plan("p1", "1180", "1000", "2000")})},
                {"subscription_plans",
                 Json::array({{{"id", "s1"}, {"price", "500"}, {"mrp", "900"}, {"price_without_gst", "420"}},
                              {{"id", "s2"}, {"price", "900"}, {"mrp", ""}}})}});
    buy(c, PricingPlan::fromMap(plan("p1", "1180", "1000", "2000")));
    auto* selector = awaitTop<SubscriptionPlanSelector>();
    ASSERT_TRUE(selector);
    selector->select(0);
    selector->proceed();
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    EXPECT_FALSE(handedOver.back().coursePricingPlan);
    ASSERT_TRUE(handedOver.back().subscriptionPlan);
    EXPECT_EQ(handedOver.back().subscriptionPlan->id, "s1");
    // This is the subscription's own price of 500, neither its 420 before tax nor the course's
    // 1180.
    EXPECT_EQ(handedOver.back().amount, "500");
}

// Three purchases of one course with material: compulsory, offered and accepted, offered and
// declined. They differ in whether the material is marked on the record and whether the amount
// grows.
TEST_F(CoursePurchaseHelperTest, StudyMaterialIsAddedExactlyOrAtTheCoursesOwnPriceWhenCompulsory) {
    buy(course(material("1")));
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    EXPECT_TRUE(handedOver.back().isStudyMaterialSelected);
    // Compulsory material is marked but costs nothing on top: the amount remains 1180 and not
    // 1480.
    EXPECT_EQ(handedOver.back().amount, "1180");

    // A first instalment of a decimal price: the material adds to it exactly.
    handedOver.clear();
    // One instalment of 1500.5 plus the material's discounted 300 makes 1800.50, written with two
    // decimals. With no paid count on the course this passes for a first instalment, which is why
    // the offer still appears.
    buy(course(material("0")), std::nullopt, instalments({1}, 1500.5));
    auto* offer = awaitTop<MaterialOfferSheet>();
    ASSERT_TRUE(offer);
    clickWidget(offer->findChild<QWidget*>(u"offerAdd"_qs));
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    EXPECT_TRUE(handedOver.back().isStudyMaterialSelected);
    EXPECT_EQ(handedOver.back().amount, "1800.50");
    EXPECT_EQ(handedOver.back().itemType, PaymentItemType::course);

    handedOver.clear();
    buy(course(material("0")));
    offer = awaitTop<MaterialOfferSheet>();
    ASSERT_TRUE(offer);
    // Declining still completes the purchase. The mark stays off, and both the price and the price
    // before tax are what the course says.
    clickWidget(offer->findChild<QWidget*>(u"offerSkip"_qs));
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    EXPECT_FALSE(handedOver.back().isStudyMaterialSelected);
    EXPECT_EQ(handedOver.back().amount, "1180");
    EXPECT_EQ(handedOver.back().priceWithoutGst, "1000");
}

// A book needs a delivery address, so the flow turns to the book form instead of the payment
// helper and gives it the record made so far.
TEST_F(CoursePurchaseHelperTest, ACompulsoryBookOpensTheBookFormWithTheRecord) {
    // Takes the place of the real form. The route then shows as a placeholder that keeps its
    // arguments, which is how the test gets at the record.
    testing_support::ScreenStandIn<BookOrderFormRoute> bookForm;
    buy(course(book("1")));
    ASSERT_TRUE(settle([&] { return nav.topRouteName() == u"BookOrderForm"_qs; }));
    auto* form = placeholderOnTop();
    ASSERT_TRUE(form && form->route<BookOrderFormRoute>());
    const auto model = form->route<BookOrderFormRoute>()->paymentModel;
    EXPECT_TRUE(model.isBookSelected);
    // The book is marked but its 300 is not in the amount yet. The book form adds it later through
    // bookRecord; adding it here as well would charge for it twice.
    EXPECT_EQ(model.amount, "1180");
    // Payment waits for the form, so the recorder must not have seen this purchase.
    EXPECT_TRUE(handedOver.empty());
}

// Two refusals have a message for the student. The third fails on an unreadable price and ends in
// the error reporter instead.
TEST_F(CoursePurchaseHelperTest, RefusalsShowTheirMessageAndHandNothingOver) {
    buy(course({{"allow_payment", 0}}));
    EXPECT_EQ(takeMessage(), u"Purchase is disabled for this item"_qs);
    buy(course({{"price", "-1"}, {"is_paid", 0}}));
    EXPECT_EQ(takeMessage(), u"Price of this course is invalid"_qs);
    // firstStep throws on "abc". The exception must not leave startPurchase; it has to end as a
    // reported error with nothing handed over.
    buy(course({{"price", "abc"}}));
    idle();
    EXPECT_TRUE(handedOver.empty());
    EXPECT_FALSE(reported.isEmpty());
}

// Asks for two courses without payment, one the server refuses and one it grants, and looks at the
// message, the callback and the route after each.
TEST_F(CoursePurchaseHelperTest, AFreeCourseIsTheServersToGrant) {
    // The optional keeps "not called yet" apart from "called with false", so a refusal that
    // forgets the callback fails the test.
    std::optional<bool> granted;
    CoursePurchaseHelper::buyCourseForFree(nav.topRoute(), course({{"id", "43"}, {"price", "-10"}}),
                                           [&](bool ok, const QString&) { granted = ok; });
    EXPECT_EQ(takeMessage(), u"This item is not free: please pay for it"_qs);
    ASSERT_TRUE(granted);
    EXPECT_FALSE(*granted);
    // A refusal must leave the student on the screen that asked.
    EXPECT_NE(nav.topRouteName(), u"Home"_qs);

    // Cleared so that the true expected below can come from nothing but the second call.
    granted.reset();
    CoursePurchaseHelper::buyCourseForFree(nav.topRoute(),
                                           course({{"id", "201"}, {"folder_wise_course", "1"}}),
                                           [&](bool ok, const QString&) { granted = ok; });
    EXPECT_EQ(takeMessage(), u"Transaction Successful"_qs);
    // The home screen takes the place of the screen that asked.
    ASSERT_TRUE(settle([&] { return nav.topRouteName() != u"Below"_qs; }));
    // A depth of one shows that the home screen replaced the whole stack; going back cannot lead
    // to the buying screen again.
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_TRUE(granted.value_or(false));
    const auto sent = requestsOf("post/add_free_purchase");
    // Two requests for two calls: the refused course went to the server as well, so its price of
    // -10 was not settled on the device. The item type is 1 for the plain course and 10 for the
    // folder one.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].param("item_type"), "1");
    EXPECT_EQ(sent[1].param("item_type"), "10");
    EXPECT_EQ(sent[1].param("item_id"), "201");
}

// Opens the purchase by its route, as a course card does, to check that the route leads into the
// flow itself and leaves no placeholder on top.
TEST_F(CoursePurchaseHelperTest, TheCourseCardsRouteOpensTheFlow) {
    navigate(nav.topRoute(), CoursePurchaseRoute{.course = course()});
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    EXPECT_EQ(handedOver.back().itemId, "42");
    EXPECT_FALSE(placeholderOnTop());
}

// Checks the card texts through the static textsOf functions, so no sheet has to be built.
TEST(PlanSelectorsTest, CardsShowThePriceAndTheListPriceByTheirRules) {
    // The card shows the price before tax when there is one: 1000 rather than 1180. With "-1" or
    // an empty text it falls back to 1180. An MRP equal to the price is not struck through. The
    // validity text is joined from two fields, so with both missing it keeps its two spaces.
    const struct {
        const char* name;
        Json plan;
        PlanCardTexts expected;
    } pricing[] = {
        {"discounted",
         {{"price", "1180"},
          {"price_without_gst", "1000"},
          {"mrp", "2000"},
          {"validity", "12"},
          {"validity_type", "Months"}},
         {u"\u20B91000"_qs, u"\u20B92000"_qs, u"for 12 Months"_qs}},
        {"no price before tax",
         {{"price", "1180"}, {"price_without_gst", "-1"}, {"mrp", "2000"}},
         {u"\u20B91180"_qs, u"\u20B92000"_qs, u"for  "_qs}},
        {"list price equal",
         {{"price", "1180"}, {"price_without_gst", ""}, {"mrp", "1180"}},
         {u"\u20B91180"_qs, QString(), u"for  "_qs}},
    };
    for (const auto& c : pricing)
        EXPECT_EQ(PricingPlanSelector::textsOf(PricingPlan::fromMap(c.plan)), c.expected) << c.name;
    // The struck price needs an MRP above the price and both of them readable: 900 over 500 shows,
    // while 400 over 500, an empty MRP or a price of "five" leaves the text empty.
    const struct {
        const char* name;
        Json plan;
        QString struck;
    } subscriptions[] = {
        {"discounted", {{"price", "500"}, {"mrp", "900"}}, u"\u20B9900"_qs},
        {"empty list price", {{"price", "500"}, {"mrp", ""}}, QString()},
        {"price above list price", {{"price", "500"}, {"mrp", "400"}}, QString()},
        {"price no number", {{"price", "five"}, {"mrp", "400"}}, QString()},
    };
    for (const auto& c : subscriptions)
        EXPECT_EQ(SubscriptionPlanSelector::textsOf(SubscriptionPlan::fromJson(c.plan)).struck, c.struck)
            << c.name;
}

// Taps the second card and then the first. The index and both cards' own marks are checked,
// because a selector could move its index and still leave the old card highlighted.
TEST_F(CoursePurchaseHelperTest, OnlyTheLastTappedPlanIsChosen) {
    PricingPlanSelector selector(
        course({{"pricing_plans", Json::array({plan("p1", "1", "1", "2"), plan("p2", "1", "1", "2")})}}));
    // The selector stands alone here, outside the navigator, so it is given a size and shown
    // before the clicks are sent to its cards.
    selector.resize(400, 400);
    selector.show();
    clickWidget(selector.card(1));
    clickWidget(selector.card(0));
    EXPECT_EQ(selector.selectedIndex(), 0);
    EXPECT_TRUE(selector.card(0)->isChosen());
    EXPECT_FALSE(selector.card(1)->isChosen());
}

}  // namespace
}  // namespace course_purchase_helper_test

namespace store_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;

// Adds the bloc that the store screens read from to the purchase fixture. It is provided by a
// factory that uses the fixture's network, so its requests go where those of the other tests go.
class StoreTest : public course_purchase_test::CoursePurchaseTest {
protected:
    void SetUp() override {
        CoursePurchaseTest::SetUp();
        providers.provide<StudyMaterialsBloc>(
            [this] { return std::make_shared<StudyMaterialsBloc>(network); });
    }

    // A complete store record, over which a test lays the fields it cares about. The prices fit
    // together: 449 before shipping plus 50 shipping makes 499, and the MRP is 600.
    static Json product(Json fields = Json::object()) {
        Json map{{"id", "501"},
                 {"title", "Kit"},
                 {"price", "499"},
                 {"price_without_shipping", "449"},
                 {"shipping_price", "50"},
                 {"price_kicker", "0"},
                 {"category", "Books"},
                 {"subcategory", "Practice"},
                 {"image", "https://img/1.png"},
                 {"link", ""},
                 {"demo_pdf", ""},
                 {"description", "A kit."},
                 {"sizes", ""},
                 {"app_category", "1"},
                 {"datetime", "2026-03-01 10:00:00"},
                 {"status", "1"},
                 {"teacher_id", "0"},
                 {"mrp", "600"}};
        for (const auto& [key, value] : fields.items()) map[key] = value;
        return map;
    }
    static StoreData storeData(Json fields = Json::object()) {
        return StoreData::fromJson(product(std::move(fields)));
    }

    // Opens the screen and returns at once. The products come later, so callers wait for
    // productCount before they look at the list.
    Store* openStore() {
        auto* store = new Store(u"Books"_qs, true);
        openScreen(store, u"Store"_qs);
        return store;
    }
};

// Store and study materials share one bloc, so each screen sees the other's states pass by and has
// to ignore them.
TEST_F(StoreTest, TheStoreListsTheProductsAndIgnoresStudyMaterialAnswers) {
    Store* store = openStore();
    ASSERT_TRUE(settle([&] { return store->productCount() == 13; }));
    // A study-material list loading on the same machine leaves the store's list in place.
    bloc<StudyMaterialsBloc>()->add(LoadStudyMaterialByType{u"-1"_qs, u"1"_qs});
    // Gives the foreign answer time to arrive. Without it the checks below would hold simply
    // because nothing had happened yet.
    idle();
    EXPECT_EQ(store->productCount(), 13);
    EXPECT_EQ(store->pane()->current()->objectName(), u"storeList"_qs);
    // And the store's states name no study-material list, so none of those lists takes them.
    EXPECT_FALSE(requestOf(StudyMaterialsState(StoreLoaded{})));
    EXPECT_FALSE(requestOf(StudyMaterialsState(StudyMaterialsError{std::nullopt, u"x"_qs})));
    EXPECT_FALSE(requestOf(StudyMaterialsState(NoStore{})));
}

// Two answers that give no products lead to two different panes: an empty list is "no data", and a
// list that cannot be read is a load failure.
TEST_F(StoreTest, AnEmptyOrBadListShowsItsState) {
    answer("GET", "get/productlist", Json{{"status", 200}, {"message", "none"}, {"data", Json::array()}});
    Store* store = openStore();
    ASSERT_TRUE(settle([&] {
        return qobject_cast<QWidget*>(store->pane()->current()) &&
               store->pane()->current()->metaObject()->className() == QByteArray("app::NoData");
    }));
    // The flag is the number 1 here, whereas the cards' tests give it as text. One record that
    // does not read fails the whole list, so no products remain and the failure pane shows.
    answer(
        "GET", "get/productlist",
        Json{
            {"status", 200}, {"message", "bad"}, {"data", Json::array({product({{"is_out_of_stock", 1}})})}});
    store->refresh();
    ASSERT_TRUE(settle([&] {
        return store->productCount() == 0 && store->pane()->current()->objectName() == u"loadFailure"_qs;
    }));
}

// First the card's marks by its fields, on cards that are never opened as a screen; then what
// opening a product does with and without stock.
TEST_F(StoreTest, CardsFollowStockAndTheirSample) {
    // A missing flag and a null one both mean in stock. A sample link made of blanks counts as no
    // link, so the demo button stays away.
    const struct {
        const char* name;
        Json fields;
        bool outOfStock, demo;
    } cases[] = {
        {"in stock, no flag", Json::object(), false, false},
        {"null flag", {{"is_out_of_stock", nullptr}}, false, false},
        {"out of stock", {{"is_out_of_stock", "1"}}, true, false},
        {"blank sample", {{"demo_pdf", "  "}}, false, false},
        {"sample", {{"demo_pdf", "https://pdf/1.pdf"}}, false, true},
    };
    for (const auto& c : cases) {
        StoreCard card(storeData(c.fields));
        EXPECT_EQ(card.isOutOfStock(), c.outOfStock) << c.name;
        // Compares presence in both directions, so a row also fails when a mark appears that
        // should not be there.
        EXPECT_EQ(card.findChild<QWidget*>(u"storeCardOutOfStock"_qs) != nullptr, c.outOfStock) << c.name;
        EXPECT_EQ(card.findChild<QWidget*>(u"storeCardDemo"_qs) != nullptr, c.demo) << c.name;
    }
    testing_support::ScreenStandIn<ProductInfoRoute> productPage;
    auto* out = new StoreCard(storeData({{"is_out_of_stock", "1"}}));
    openScreen(out, u"card"_qs);
    out->openProduct();
    // The expected result is that nothing opens, so the pending events have to run first; the
    // route name would be unchanged right after the call in either case.
    idle();
    EXPECT_EQ(nav.topRouteName(), u"card"_qs);
    auto* in = new StoreCard(storeData());
    openScreen(in, u"card"_qs);
    in->openProduct();
    ASSERT_TRUE(settle([&] { return nav.topRouteName() == u"ProductInfo"_qs; }));
}

TEST_F(StoreTest, TheOrvallisCardShowsPriceDiscountAndOneButtonByItsRules) {
    // Saving 101 of 600 is 16.83%, shown as 17%. A bought product loses its badge but keeps the
    // struck price. A price of 0 drops the price row and the struck price together. Being out of
    // stock changes the button and leaves the prices alone.
    const struct {
        const char* name;
        Json fields;
        const char* badge;  // empty: no badge
        const char* price;  // empty: no price row
        bool struck;
        const char* button;
    } cases[] = {
        {"discounted", Json::object(), "17% Off", "\u20B9499", true, "orvallisStoreBuy"},
        {"bought", {{"is_paid", "1"}}, "", "\u20B9499", true, "orvallisStoreView"},
        {"bought as a number", {{"is_paid", 1}}, "", "\u20B9499", true, "orvallisStoreView"},
        {"list price equal", {{"mrp", "499"}}, "", "\u20B9499", false, "orvallisStoreBuy"},
        {"no list price", {{"mrp", nullptr}}, "", "\u20B9499", false, "orvallisStoreBuy"},
        {"free", {{"price", "0"}}, "", "", false, "orvallisStoreBuy"},
        {"out of stock", {{"is_out_of_stock", "1"}}, "17% Off", "\u20B9499", true, "orvallisStoreOutOfStock"},
    };
    for (const auto& c : cases) {
        OrvallisStoreCard card(storeData(c.fields));
        auto* badge = card.findChild<QLabel*>(u"orvallisStoreDiscount"_qs);
        // A label that is missing is read as an empty text, which lets the table write "no badge"
        // as "". The price below is handled the same way.
        EXPECT_EQ(badge ? badge->text() : QString(), QString::fromUtf8(c.badge)) << c.name;
        auto* price = card.findChild<QLabel*>(u"orvallisStorePrice"_qs);
        EXPECT_EQ(price ? price->text() : QString(), QString::fromUtf8(c.price)) << c.name;
        EXPECT_EQ(card.findChild<QLabel*>(u"orvallisStoreMrp"_qs) != nullptr, c.struck) << c.name;
        // Runs over all three button names in each row, so exactly the named one may exist: a card
        // with both a buy and an out-of-stock button fails.
        for (const char* button : {"orvallisStoreBuy", "orvallisStoreView", "orvallisStoreOutOfStock"})
            EXPECT_EQ(card.findChild<QWidget*>(QString::fromUtf8(button)) != nullptr,
                      std::string(button) == c.button)
                << c.name << " " << button;
    }

    // Without a picture the head shows the flavor's placeholder instead.
    OrvallisStoreCard blank(storeData({{"image", " "}}));
    EXPECT_TRUE(blank.findChild<QWidget*>(u"orvallisStorePlaceholder"_qs));
    EXPECT_FALSE(blank.findChild<QWidget*>(u"orvallisStorePicture"_qs));

    // The head's colours stay with the id, and ids spread over all four.
    std::set<int> reached;
    // Forty consecutive ids must reach each of the four colours and no index outside 0 to 3; an
    // index beyond that range would show up as an extra member of the set.
    for (int id = 1; id <= 40; ++id) {
        const std::string text = std::to_string(id);
        EXPECT_EQ(OrvallisStoreCard::paletteIndex(text), OrvallisStoreCard::paletteIndex(text));
        reached.insert(OrvallisStoreCard::paletteIndex(text));
    }
    EXPECT_EQ(reached, (std::set<int>{0, 1, 2, 3}));

    // Unlike the default card, a product out of stock still opens its page.
    testing_support::ScreenStandIn<ProductInfoRoute> productPage;
    auto* out = new OrvallisStoreCard(storeData({{"is_out_of_stock", "1"}}));
    openScreen(out, u"card"_qs);
    out->openProduct();
    ASSERT_TRUE(settle([&] { return nav.topRouteName() == u"ProductInfo"_qs; }));
}

// forFlavor looks at the flavor at the moment it is called: the first card is made before the
// switch and the second after it. Neither gets a parent, so the test owns and deletes them.
TEST_F(StoreTest, TheFlavorPicksTheStoreCard) {
    testing_support::FlavorScope flavor;
    std::unique_ptr<QWidget> standard(StoreCard::forFlavor(storeData()));
    EXPECT_TRUE(qobject_cast<StoreCard*>(standard.get()));
    flavor->flavor = Flavors::orvallis;
    std::unique_ptr<QWidget> orvallis(StoreCard::forFlavor(storeData()));
    EXPECT_TRUE(qobject_cast<OrvallisStoreCard*>(orvallis.get()));
}

TEST_F(StoreTest, TheStoreRoutesAndNamesOpenTheirScreens) {
    SearchProductModel found;
    found.id = "501";
    found.title = "Kit";
    // Two rows go through routeOf, with a name and loose arguments, and the others through their
    // typed routes. Both ways have to end in a real screen.
    const struct {
        QString name;
        std::function<QWidget*()> make;
    } cases[] = {
        {u"Store"_qs,
         [] {
             return routeOf({u"Store"_qs, {{u"showAppBar"_qs, true}}}).make();
         }},
        {u"StoreCard"_qs, [&] { return screenFor(StoreCardRoute{StoreData::fromSearchProduct(found)}); }},
        {u"ProductInfo"_qs, [] { return screenFor(ProductInfoRoute{storeData()}); }},
        {u"ProductInfoById"_qs,
         [] {
             return routeOf({u"ProductInfoById"_qs, {{u"id"_qs, u"101"_qs}}}).make();
         }},
        {u"ProductForm"_qs, [] { return screenFor(ProductFormRoute{.product = storeData()}); }},
        {u"InstallmentScreen"_qs, [] { return screenFor(InstallmentRoute{course()}); }},
        {u"FeaturedDiscountCoupons"_qs, [] { return screenFor(FeaturedDiscountCouponsRoute{course()}); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> screen(c.make());
        ASSERT_TRUE(screen) << c.name.toStdString();
        // A placeholder here would mean that no screen is registered for the route. The object
        // name must match as well, since the other tests recognise routes by name.
        EXPECT_FALSE(qobject_cast<PlaceholderScreen*>(screen.get())) << c.name.toStdString();
        EXPECT_EQ(screen->objectName(), c.name) << c.name.toStdString();
    }
    idle();
}

TEST(ProductPricesTest, TotalsAndDiscountsFollowTheirRules) {
    // The total is the unit price times the quantity plus shipping once, rounded to whole rupees
    // with halves going up. 100 twice plus 50 is 250; 199.50 three times plus 40 is 638.50 and
    // becomes 639; 99.49 falls to 99. A unit price that is no number gives no total instead of 0.
    const struct {
        const char* unit;
        const char* shipping;
        int quantity;
        std::optional<QString> total;
    } totals[] = {
        {"100", "50", 1, u"150"_qs}, {"100", "50", 2, u"250"_qs},    {"99.5", "0", 1, u"100"_qs},
        {"99.49", "0", 1, u"99"_qs}, {"199.50", "40", 3, u"639"_qs}, {"abc", "0", 1, std::nullopt},
    };
    for (const auto& t : totals)
        EXPECT_EQ(
            ProductPrices::totalPrice(QString::fromUtf8(t.unit), QString::fromUtf8(t.shipping), t.quantity),
            t.total)
            << t.unit << " x" << t.quantity;
    // Builds a whole record around the two fields that matter, because the badge is worked out
    // from a parsed product and not from bare prices.
    const auto badge = [](Json fields) {
        Json map{{"id", "1"},
                 {"title", "t"},
                 {"price", "450"},
                 {"price_without_shipping", "1"},
                 {"shipping_price", "0"},
                 {"price_kicker", ""},
                 {"category", ""},
                 {"subcategory", ""},
                 {"image", ""},
                 {"link", ""},
                 {"demo_pdf", ""},
                 {"description", ""},
                 {"sizes", ""},
                 {"app_category", ""},
                 {"datetime", "2026-01-01 00:00:00"},
                 {"status", ""},
                 {"teacher_id", ""},
                 {"mrp", "600"}};
        for (const auto& [key, value] : fields.items()) map[key] = value;
        return ProductInfo::badgeText(StoreData::fromJson(map));
    };
    // 150 off 600 is 25%. An MRP equal to the price, a null one and one of 0 give no badge; the
    // last would otherwise mean dividing by zero.
    EXPECT_EQ(badge(Json::object()), u"25% Off"_qs);
    EXPECT_EQ(badge({{"mrp", "450"}}), QString());
    EXPECT_EQ(badge({{"mrp", nullptr}, {"price", "500"}}), QString());
    EXPECT_EQ(badge({{"mrp", "0"}}), QString());
}

// Colours arrive as JSON packed in a text field, so the parser has to cope with text that is no
// JSON and with single entries that are wrong.
TEST(ProductPartsTest, ColoursReadTheirGoodEntriesAndCodesByTheirRule) {
    // The bare 5 is skipped and the entry after it is still read. A missing hexCode is allowed and
    // ends up black.
    const std::vector<ProductColor> colors = parseColorObjects(QString::fromStdString(
        Json::array({{{"value", "red"}, {"hexCode", "#FF0000"}}, 5, {{"value", "plain"}}}).dump()));
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], (ProductColor{u"red"_qs, u"#FF0000"_qs}));
    EXPECT_EQ(parseHexColor(colors[1].hexCode), QColor(Qt::black));
    EXPECT_TRUE(parseColorObjects(u"not json"_qs).empty());
    // An entry whose value is not text ends the reading: "red" before it is kept and "late" after
    // it is lost. That is stricter than the treatment of the bare 5 above, which is merely passed
    // over.
    EXPECT_EQ(
        parseColorObjects(QString::fromStdString(
                              Json::array({{{"value", "red"}}, {{"value", 3}}, {{"value", "late"}}}).dump()))
            .size(),
        1u);
    // Six digits are opaque. With eight the first two are the alpha, so 80 goes to the alpha and
    // 1E88E5 to the colour. The leading # may be missing. Three digits are not widened as in CSS
    // and come out fully transparent, while text that is no hex number becomes black.
    EXPECT_EQ(parseHexColor(u"#1E88E5"_qs), QColor(0x1E, 0x88, 0xE5, 0xFF));
    EXPECT_EQ(parseHexColor(u"801E88E5"_qs), QColor(0x1E, 0x88, 0xE5, 0x80));
    EXPECT_EQ(parseHexColor(u"FFF"_qs).alpha(), 0);
    EXPECT_EQ(parseHexColor(u"zz"_qs), QColor(Qt::black));
}

// The selectors work through callbacks, so the recorded calls show both what was chosen and when
// nothing was reported.
TEST_F(StoreTest, SelectorsReportTheirChoices) {
    std::vector<int> quantities;
    ProductQuantitySelector quantity([&](int q) { quantities.push_back(q); });
    // The quantity starts at 1 and does not go below it. This step changes nothing and makes no
    // call, which is why the record begins with 2.
    quantity.decrease();
    quantity.increase();
    quantity.increase();
    quantity.decrease();
    EXPECT_EQ(quantities, (std::vector<int>{2, 3, 2}));
    QStringList sizes;
    ProductSizeSelector chips(u"S, M"_qs.split(u','), [&](const QString& s) { sizes << s; });
    ASSERT_EQ(chips.chipCount(), 2);
    // The sizes are split at the comma without trimming, so the second chip keeps its leading
    // space and reports it unchanged.
    EXPECT_EQ(chips.chipText(1), u" M"_qs);
    chips.select(1);
    chips.select(0);
    EXPECT_EQ(sizes, (QStringList{u" M"_qs, u"S"_qs}));
    EXPECT_EQ(chips.selectedIndex(), 0);
}

// The limit is 400 characters as drawn: exactly 400 is short and one more is long. For HTML, tags
// do not count and an entity counts as the one character it draws.
TEST_F(StoreTest, TheDescriptionCutsTheDrawnTextNotItsSource) {
    const QString exactly(400, u'a');
    EXPECT_FALSE(ExpandableDescription(exactly, false).isLong());
    EXPECT_TRUE(ExpandableDescription(exactly + u"b"_qs, false).isLong());
    // 401 drawn characters behind a long tag: long, and the cut keeps the tag whole.
    const QString html =
        u"<p style=\"color: #333333; font-family: serif\">"_qs + QString(399, u'x') + u"&amp;yz</p>"_qs;
    // 399 x's, one character for the entity and then y and z make 402.
    EXPECT_EQ(ExpandableDescription::renderedLength(html), 402);
    ExpandableDescription description(html, true);
    EXPECT_TRUE(description.isLong());
    // The cut falls after the 400th drawn character, which is the ampersand. Cutting the source at
    // 400 would land inside the run of x's, because the opening tag would use up part of the
    // count.
    EXPECT_EQ(description.shownText(), QString(399, u'x') + u"&"_qs);
    description.toggle();
    EXPECT_EQ(description.shownText(), QString(399, u'x') + u"&yz"_qs);
    // Short HTML is not long whatever the size of its source.
    EXPECT_FALSE(
        ExpandableDescription(u"<b style=\"x\">"_qs + QString(380, u'y') + u"</b>"_qs, true).isLong());
}

// The field holds addresses separated by commas. A single picture gets no carousel and no counter,
// so callers must expect a null carousel.
TEST_F(StoreTest, ThePicturesCounterFollowsTheCarousel) {
    ProductThumbnailSlider one(u"https://img/1.png"_qs);
    EXPECT_FALSE(one.carousel());
    EXPECT_EQ(one.counterText(), QString());
    ProductThumbnailSlider three(u"https://img/1.png,https://img/2.png,https://img/3.png"_qs);
    ASSERT_TRUE(three.carousel());
    EXPECT_EQ(three.counterText(), u"1/3"_qs);
    // The counter is 1-based and has to follow the carousel in both directions: two steps on from
    // 1/3 is 3/3, and one back is 2/3.
    three.carousel()->next();
    three.carousel()->next();
    EXPECT_EQ(three.counterText(), u"3/3"_qs);
    three.carousel()->previous();
    EXPECT_EQ(three.counterText(), u"2/3"_qs);
}

// The request belongs to opening the page and not to drawing it, so changes of size and repaints
// must not repeat it.
TEST_F(StoreTest, AProductByIdIsAskedForOncePerOpening) {
    auto* page = new ProductInfoById(u"101"_qs);
    openScreen(page, u"ProductInfoById"_qs);
    ASSERT_TRUE(settle([&] { return page->findChild<ProductInfo*>() != nullptr; }));
    // Crosses from a wide to a narrow window, which makes the page lay itself out again, and asks
    // for a repaint as well.
    page->resize(800, 600);
    page->resize(390, 844);
    page->update();
    idle();
    EXPECT_EQ(requestsOf("get/product_by_id").size(), 1u);

    auto* missing = new ProductInfoById(u"999"_qs);
    openScreen(missing, u"ProductInfoById"_qs);
    QWidget* retry = nullptr;
    ASSERT_TRUE(settle([&] { return (retry = missing->findChild<QWidget*>(u"loadFailure"_qs)) != nullptr; }));
    // The count covers both pages, so it means one request each; the failed one has not tried
    // again on its own.
    EXPECT_EQ(requestsOf("get/product_by_id").size(), 2u);
}

// Makes every choice the page offers and checks that the order form's route receives them as
// chosen.
TEST_F(StoreTest, PlaceOrderPassesTheChoicesAndTheTotalOn) {
    testing_support::ScreenStandIn<ProductFormRoute> orderForm;
    auto* page = new ProductInfo(storeData(
        {{"sizes", "S,M,L"}, {"colors", Json::array({{{"value", "red"}, {"hexCode", "#FF0000"}}}).dump()}}));
    openScreen(page, u"ProductInfo"_qs);
    page->findChild<ProductQuantitySelector*>()->increase();
    page->findChild<ProductQuantitySelector*>()->increase();
    page->findChild<ProductSizeSelector*>()->select(1);
    page->findChild<ProductColorSelector*>()->select(0);
    // Two increases from 1 make three pieces: 3 times 449 is 1347, and shipping once adds 50. The
    // list price of 499 times three would count the shipping three times.
    EXPECT_EQ(page->totalText(), u"1397"_qs);
    page->placeOrder();
    ASSERT_TRUE(settle([&] { return nav.topRouteName() == u"ProductForm"_qs; }));
    ASSERT_TRUE(orderForm.last());
    EXPECT_EQ(orderForm.last()->quantity, 3);
    // Index 1 of "S,M,L" is M. The size goes on as the chip's text and not as its index.
    EXPECT_EQ(orderForm.last()->size, u"M"_qs);
    EXPECT_EQ(orderForm.last()->color, u"red"_qs);
    EXPECT_EQ(orderForm.last()->amount, u"1397"_qs);
}

// The rect of `part` in `page`'s coordinates.
QRect placeIn(const QWidget* part, const QWidget* page) {
    // mapTo needs page to be an ancestor of part. The order form tests call this helper through
    // store_test::, which works because the unnamed namespace lies in the same translation unit.
    return {part->mapTo(page, QPoint()), part->size()};
}

// At a desktop's width the product's picture stands beside its details, bounded, and the price and
// "Place Order" are in the first screenful; a phone stacks picture and details.
TEST_F(StoreTest, TheProductPageKeepsItsPriceAndOrderInViewOnADesktop) {
    // The checks are about real geometry, so the navigator has to be visible; a hidden window's
    // layouts need not be up to date.
    nav.show();
    for (const QSize window : {QSize(1280, 800), QSize(1920, 1080), QSize(390, 844)}) {
        SCOPED_TRACE(window.width());
        // 390 falls below the 600 limit, while 1280 and 1920 lie above it and expect the
        // side-by-side layout.
        const bool phone = window.width() < 600;
        const testing_support::WindowSize sized(nav, window);
        auto* page = new ProductInfo(storeData());
        openScreen(page, u"ProductInfo"_qs);
        // Waits until the page has taken the window's full width; rectangles read earlier could
        // belong to a layout of another size.
        ASSERT_TRUE(settle([&] { return page->isVisible() && page->width() == window.width(); }));
        auto* layout = page->findChild<MediaDetails*>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->isSideBySide(), !phone);
        const QRect picture = placeIn(page->findChild<QWidget*>(u"productPictures"_qs), page);
        const QRect price = placeIn(page->findChild<QLabel*>(u"productPrice"_qs), page);
        const QRect order = placeIn(page->findChild<QWidget*>(u"placeOrder"_qs), page);
        // Both rectangles must lie wholly inside the page, so a price or button that is partly
        // below the fold fails too.
        EXPECT_TRUE(page->rect().contains(price)) << "the price is in view";
        EXPECT_TRUE(page->rect().contains(order)) << "the order button is in view";
        EXPECT_LE(picture.width(), MediaDetails::kMaxMediaWidth);
        if (phone) {
            EXPECT_GT(price.top(), picture.bottom());
        } else {
            EXPECT_GT(price.left(), picture.right()) << "the price stands beside the picture";
            // A quarter of the window is 320 at 1280 and 480 at 1920. A button stretched across
            // its column would exceed that.
            EXPECT_LT(order.width(), window.width() / 4) << "the order button keeps to its caption";
        }
        nav.pop();
        idle();
    }
}

// Every price that is a number shows, a free product's too ("₹0"): an empty row reads as a
// page that failed to load.
TEST_F(StoreTest, ThePriceRowShowsAFreeProductsPriceToo) {
    // Zero counts as a price here, unlike on the Orvallis card, which leaves its price row out for
    // a free product. A negative price and one that is no number show nothing.
    const struct {
        const char* price;
        QString shown;
    } cases[] = {{"1199", u"₹1199"_qs}, {"0", u"₹0"_qs}, {"-5", QString()}, {"soon", QString()}};
    for (const auto& c : cases) {
        ProductInfo page(storeData({{"price", c.price}}));
        auto* price = page.findChild<QLabel*>(u"productPrice"_qs);
        EXPECT_EQ(price ? price->text() : QString(), c.shown) << c.price;
    }
}

}  // namespace
}  // namespace store_test

namespace order_forms_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;
using Kind = DeliveryOrderForm::Kind;

// Returns inputs that pass every check for the given form, so a test can spoil one field and know
// what the message is about. The book form needs two fields more. The state is kept apart from the
// texts because it comes from a combo box.
DeliveryOrderForm::Inputs filled(Kind kind) {
    DeliveryOrderForm::Inputs inputs;
    inputs.text = {
        {u"name"_qs, u"Asha"_qs},     {u"phone"_qs, u"9876543210"_qs}, {u"address"_qs, u"12 Park Road"_qs},
        {u"post"_qs, u"GPO"_qs},      {u"city"_qs, u"Delhi"_qs},       {u"landmark"_qs, u"Near gate"_qs},
        {u"pinCode"_qs, u"110001"_qs}};
    if (kind == Kind::book) {
        inputs.text.insert(u"careOf"_qs, u"R. Rao"_qs);
        inputs.text.insert(u"alternatePhone"_qs, u"9123456780"_qs);
    }
    inputs.state = u"Delhi"_qs;
    return inputs;
}

// The price is the number 499 here, where the store's fixture writes it as text; both have to
// read. Totals in the tests below come from 449 a piece plus 50 once: 948 for two, 1397 for three.
StoreData kit() {
    return StoreData::fromJson(Json{{"id", "501"},
                                    {"title", "Kit"},
                                    {"price", 499},
                                    {"price_without_shipping", "449"},
                                    {"shipping_price", "50"},
                                    {"price_kicker", "0"},
                                    {"category", ""},
                                    {"subcategory", ""},
                                    {"image", "https://img/1.png"},
                                    {"link", ""},
                                    {"demo_pdf", ""},
                                    {"description", ""},
                                    {"sizes", "S,M"},
                                    {"app_category", ""},
                                    {"datetime", "2026-01-01 00:00:00"},
                                    {"status", "7"},
                                    {"teacher_id", ""},
                                    {"disable_discount_code", "1"}});
}

// validate takes plain inputs and returns the message of the first check that fails, or an empty
// text when all is right, so no form has to be opened.
TEST(OrderFormsValidationTest, ChecksRunInTheFormsOrder) {
    // A name of blanks counts as empty. A pin code needs six digits and must not begin with 0. The
    // last rows refuse "&&" and ";;" because the notes join fields with them: the coupon code
    // follows "&&" in the city or care-of field, and the landmark follows ";;" in the address. A
    // typed separator would split the field in the wrong place.
    const struct {
        Kind kind;
        const char* key;
        const char* typed;
        const char* message;
    } cases[] = {
        {Kind::product, "name", " ", "Invalid Name"},
        {Kind::book, "careOf", "", "Invalid Care of / Son of"},
        {Kind::product, "phone", "12345", "Invalid Phone Number"},
        {Kind::book, "alternatePhone", "", "Invalid Alternate Phone Number"},
        {Kind::product, "address", "", "Invalid Address"},
        {Kind::book, "post", "", "Invalid Post Office"},
        {Kind::product, "city", "", "Invalid City"},
        {Kind::book, "landmark", "", "Invalid Landmark"},
        {Kind::product, "pinCode", "11000", "Invalid Pin Code"},
        {Kind::book, "pinCode", "011001", "Invalid Pin Code"},
        {Kind::product, "city", "Delhi&&X", "City cannot contain \"&&\" or \";;\""},
        {Kind::book, "careOf", "R&&R", "Care of / Son of cannot contain \"&&\" or \";;\""},
        {Kind::book, "address", "12;;Road", "Address cannot contain \"&&\" or \";;\""},
        {Kind::book, "landmark", "a;;b", "Landmark / Tehsil cannot contain \"&&\" or \";;\""},
    };
    for (const auto& c : cases) {
        // Starts from valid inputs in each row; the insert replaces the one entry named by the
        // key, so earlier rows leave no trace.
        DeliveryOrderForm::Inputs inputs = filled(c.kind);
        inputs.text.insert(QString::fromUtf8(c.key), QString::fromUtf8(c.typed));
        EXPECT_EQ(DeliveryOrderForm::validate(c.kind, inputs), QString::fromUtf8(c.message))
            << c.key << " " << c.typed;
    }
    // The first failure wins, and the placeholder state fails even when all else is right.
    DeliveryOrderForm::Inputs two = filled(Kind::product);
    // With name and city both empty, the message must be about the name, which the form checks
    // earlier.
    two.text.insert(u"name"_qs, QString());
    two.text.insert(u"city"_qs, QString());
    EXPECT_EQ(DeliveryOrderForm::validate(Kind::product, two), u"Invalid Name"_qs);
    DeliveryOrderForm::Inputs noState = filled(Kind::book);
    // "State" is the combo box's prompt and not a choice, so it has to be refused although it is
    // not empty.
    noState.state = u"State"_qs;
    EXPECT_EQ(DeliveryOrderForm::validate(Kind::book, noState), u"Invalid State"_qs);
    EXPECT_EQ(DeliveryOrderForm::validate(Kind::book, filled(Kind::book)), QString());
}

// Checks the notes that travel with a payment: which keys they hold and in what order, and how
// several fields share one key.
TEST(OrderFormsNotesTest, NotesCarryTheOrderInTheirOrder) {
    FlavorConfig::instance().alternateBaseUrl = QString();
    SignInData user;
    user.userid = "42";
    user.email = "asha@example.com";
    // Three kits at 449 plus 50 shipping, so the 1397 matches what the product page would have
    // worked out.
    DeliveryOrderForm::ProductOrder order{kit(), 3, u"red"_qs, u"M"_qs, u"1397"_qs};
    const Json product = DeliveryOrderForm::productNotes(order, filled(Kind::product), user, std::nullopt);
    // ordered_json keeps its keys in the order of insertion, so comparing the lists of keys also
    // fails when a key is merely moved.
    std::vector<std::string> keys;
    for (const auto& [key, value] : product.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"base_url", "user_id", "item_type", "item_id", "amount",
                                              "email", "phone", "city", "state", "address", "pincode",
                                              "care_of", "phone_number_2", "quantity", "color", "size",
                                              "product_id", "landmark"}));
    // The quantity goes out as text although the order holds the number 3.
    EXPECT_EQ(product["quantity"], "3");
    EXPECT_EQ(product["color"], "red");
    EXPECT_EQ(product["size"], "M");
    EXPECT_EQ(product["amount"], "1397");
    EXPECT_EQ(product["city"], "Delhi");
    EXPECT_EQ(product["item_type"], "5");
    DiscountDataModel coupon = DiscountDataModel::fromJson(
        Json{{"coupon_code", "SAVE15"}, {"percent_off", "15"}, {"expiry_date", "2030-12-31 23:59:59"}});
    // The coupon has no key of its own in a product order. It is appended to the city after "&&",
    // and without a coupon the city stands alone as "Delhi".
    EXPECT_EQ(DeliveryOrderForm::productNotes(order, filled(Kind::product), user, coupon)["city"],
              "Delhi&&SAVE15");
    const CommonPaymentModel record = DeliveryOrderForm::productRecord(order);
    EXPECT_EQ(record.itemType, PaymentItemType::store);
    EXPECT_EQ(record.amount, "1397");
    // The kit carries disable_discount_code, yet the record still lets a coupon be entered, just
    // as createPaymentModel does for a course.
    EXPECT_TRUE(record.allowCouponInput);

    const AllCourseData folder =
        AllCourseData::fromJson(Json{{"id", "42"}, {"price", "1199.50"}, {"folder_wise_course", "1"}});
    const Json book = DeliveryOrderForm::bookNotes(folder, filled(Kind::book), user, std::nullopt);
    keys.clear();
    for (const auto& [key, value] : book.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"base_url", "user_id", "item_type", "amount", "email", "phone",
                                              "city", "state", "address", "pincode", "quantity",
                                              "phone_number_2", "post_office", "care_of"}));
    EXPECT_EQ(book["item_type"], "10");
    // Book notes have no landmark key, unlike product notes, so the landmark is joined to the
    // address after ";;".
    EXPECT_EQ(book["address"], "12 Park Road;;Near gate");
    // The separator stays even when there is no coupon. That differs from the product's city,
    // which gets its "&&" together with a code and not before.
    EXPECT_EQ(book["care_of"], "R. Rao&&");
    EXPECT_EQ(DeliveryOrderForm::bookNotes(folder, filled(Kind::book), user, coupon)["care_of"],
              "R. Rao&&SAVE15");
    const AllCourseData plain = AllCourseData::fromJson(Json{{"id", "42"}, {"price", "1199"}});
    // Without the folder flag the type is 1 instead of 10, the same pair of numbers that the free
    // purchase sends.
    EXPECT_EQ(DeliveryOrderForm::bookNotes(plain, filled(Kind::book), user, std::nullopt)["item_type"], "1");
}

// Adds the book's 300 to both prices: 1199.50 becomes 1499.50 and the 1000 before tax becomes
// 1300.
TEST(OrderFormsNotesTest, TheBookIsAddedExactly) {
    const AllCourseData course =
        AllCourseData::fromJson(Json{{"id", "42"}, {"book", {{"id", "9"}, {"price", "300"}}}});
    CommonPaymentModel model;
    model.amount = "1199.50";
    model.priceWithoutGst = "1000";
    CommonPaymentModel record = DeliveryOrderForm::bookRecord(course, model);
    EXPECT_EQ(record.amount, "1499.50");
    EXPECT_EQ(record.priceWithoutGst, "1300");
    // -1 stands for "no price before tax". It has to stay -1, since adding the book would turn it
    // into 299 and make it look like a real price.
    model.priceWithoutGst = "-1";
    record = DeliveryOrderForm::bookRecord(course, model);
    EXPECT_EQ(record.amount, "1499.50");
    EXPECT_EQ(record.priceWithoutGst, "-1");
    // An amount that cannot be read throws, so no record goes on to payment with the price of the
    // book alone.
    model.amount = "free";
    EXPECT_THROW(DeliveryOrderForm::bookRecord(course, model), std::invalid_argument);
}

// Opens the real forms and types into their fields, where the tests above call the static
// functions.
class OrderFormsTest : public course_purchase_test::CoursePurchaseTest {
protected:
    // The two forms have different fields, so a key without a field in this form is passed over.
    // setCurrentText changes a combo box that is not editable just when the text is among its
    // entries.
    template <class Form>
    void fill(Form* form, const DeliveryOrderForm::Inputs& inputs) {
        for (auto it = inputs.text.begin(); it != inputs.text.end(); ++it)
            if (QLineEdit* field = form->field(it.key())) field->setText(it.value());
        form->stateBox()->setCurrentText(inputs.state);
    }
};

// Tries four pin codes in turn on one open form: too short, not served, answered with an
// unreadable body, and served. The payment sheet may open for the last one alone.
TEST_F(OrderFormsTest, TheProductFormChecksThePinCodeAndOpensTheSheetWithTheTotal) {
    DeliveryOrderForm::ProductOrder order{kit(), 2, u"red"_qs, u"S"_qs, u"948"_qs};
    auto* form = new ProductForm(order);
    openScreen(form, u"ProductForm"_qs);
    DeliveryOrderForm::Inputs inputs = filled(Kind::product);
    inputs.text.insert(u"pinCode"_qs, u"11000"_qs);
    fill(form, inputs);
    form->submit();
    EXPECT_EQ(takeMessage(), u"Invalid Pin Code"_qs);
    idle();
    // Five digits fail the form's own check, so the server must not have been asked.
    EXPECT_TRUE(requestsOf("get/verify_pincode").empty());

    // Six digits pass the form's check, and it is now the server's answer that refuses. The
    // message is the same as before, and the form stays open with what was typed.
    form->field(u"pinCode"_qs)->setText(u"999999"_qs);  // not served
    form->submit();
    EXPECT_EQ(takeMessage(), u"Invalid Pin Code"_qs);
    EXPECT_EQ(nav.topRoute(), form);

    form->field(u"pinCode"_qs)->setText(u"200200"_qs);  // "data" is no text
    form->submit();
    const QString error = takeMessage();
    // A broken answer must not be blamed on the pin code: some message appears, but a different
    // one.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, u"Invalid Pin Code"_qs);

    form->field(u"pinCode"_qs)->setText(u"110001"_qs);
    form->submit();
    IndividualPaymentDialog* sheet = awaitTop<IndividualPaymentDialog>();
    ASSERT_TRUE(sheet);
    // Two kits at 449 and 50 for shipping, taken over from the order as it was given to the form.
    EXPECT_EQ(sheet->model().amount, "948");
    EXPECT_EQ(sheet->model().itemType, PaymentItemType::store);
}

// The delivery form keeps to a 640-wide column centred in a desktop's window, its button at its
// caption's width in it; a phone's form and button span the window.
TEST_F(OrderFormsTest, TheDeliveryFormKeepsToItsColumnOnADesktop) {
    nav.show();
    for (const QSize window : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(window.width());
        const bool phone = window.width() < 600;
        const testing_support::WindowSize sized(nav, window);
        auto* form = new ProductForm({kit(), 1, {}, {}, u"499"_qs});
        openScreen(form, u"ProductForm"_qs);
        // As on the product page, the measuring waits until the form has taken the width of the
        // window.
        ASSERT_TRUE(settle([&] { return form->isVisible() && form->width() == window.width(); }));
        const QRect field = store_test::placeIn(form->field(u"pinCode"_qs), form);
        const QRect button = store_test::placeIn(form->findChild<QWidget*>(u"orderSubmit"_qs), form);
        if (phone) {
            // Leaves up to 60 pixels for the margins, so at 390 both the field and the button must
            // be at least 330 wide.
            EXPECT_GE(field.width(), window.width() - 60);
            EXPECT_GE(button.width(), window.width() - 60);
        } else {
            EXPECT_LE(field.width(), platform::Responsive::kFormWidth);
            // The middle may be off by up to 12 pixels; the test is about the column being centred
            // and not about exact margins.
            EXPECT_NEAR(field.center().x(), window.width() / 2, 12) << "centred";
            EXPECT_LT(button.width(), platform::Responsive::kFormWidth / 2);
            EXPECT_NEAR(button.center().x(), window.width() / 2, 12);
        }
        nav.pop();
        idle();
    }
}

// The book form works in another order than the product form: it asks the server about the pin
// code first and checks the fields after that, except that a blank code stops at once.
TEST_F(OrderFormsTest, TheBookFormSendsThePinFirstAndValidatesAfter) {
    const AllCourseData course = AllCourseData::fromJson(
        Json{{"id", "42"}, {"price", "1199"}, {"book", {{"id", "9"}, {"price", "300"}}}});
    CommonPaymentModel model;
    model.itemId = "42";
    model.title = "Algebra";
    model.amount = "1199";
    model.isBookSelected = true;
    auto* form = new BookOrderForm(course, model);
    openScreen(form, u"BookOrderForm"_qs);
    form->submit();
    EXPECT_EQ(takeMessage(), u"Invalid Pin Code"_qs);  // blank: no request
    EXPECT_TRUE(requestsOf("get/verify_pincode").empty());
    DeliveryOrderForm::Inputs inputs = filled(Kind::book);
    inputs.text.insert(u"pinCode"_qs, u"011001"_qs);
    fill(form, inputs);
    form->submit();
    EXPECT_EQ(takeMessage(), u"Invalid Pin Code"_qs);
    // The product form refuses a bad code without a request. Here the code with a leading 0 does
    // reach the server, and the count of one also shows that the blank attempt sent nothing.
    EXPECT_EQ(requestsOf("get/verify_pincode").size(), 1u);
    form->field(u"pinCode"_qs)->setText(u"110001"_qs);
    form->submit();
    IndividualPaymentDialog* sheet = awaitTop<IndividualPaymentDialog>();
    ASSERT_TRUE(sheet);
    // The model came in with 1199, and the form adds the book's 300 on the way to the sheet.
    EXPECT_EQ(sheet->model().amount, "1499");
}

// All fields are valid, so the missing sign-in is what stops the order, and it does so before the
// pin code is sent.
TEST_F(OrderFormsTest, AGuestIsAskedToSignIn) {
    LocalRepo::remove("USER_DATA");
    auto* form = new ProductForm({kit(), 1, {}, {}, {}});
    openScreen(form, u"ProductForm"_qs);
    fill(form, filled(Kind::product));
    form->submit();
    EXPECT_EQ(takeMessage(), u"Please sign in to order"_qs);
    idle();
    EXPECT_TRUE(requestsOf("get/verify_pincode").empty());
}

}  // namespace
}  // namespace order_forms_test

namespace installments_and_coupons_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;

// Turns lists of instalments into their numbers, which makes the order and any gap easy to read in
// a failure. The number has to be text in the record: get<std::string> throws for another type.
class InstallmentsAndCouponsTest : public course_purchase_test::CoursePurchaseTest {
protected:
    static std::vector<long long> numbers(const std::vector<InstallmentPlan>& plans) {
        std::vector<long long> found;
        for (const InstallmentPlan& plan : plans)
            found.push_back(QString::fromStdString(plan.insNo.get<std::string>()).toLongLong());
        return found;
    }
};

// Instalments can be chosen just as an unbroken run that starts after the last one paid, and be
// given up from the end.
TEST_F(InstallmentsAndCouponsTest, InstalmentsAreShownInOrderAndChosenWithoutAGap) {
    // The records arrive as 3, 1, 2 and the first is paid. The screen sorts them, so the indexes
    // used below refer to the sorted list: index 0 is instalment 1.
    auto* screen = new InstallmentScreen(
        course({{"noofpaidemis", "1"},
                {"installmentplan",
                 Json::array({instalment(3, 1500, 1), instalment(1, 1500, 0), instalment(2, 1500.5, 1)})}}));
    openScreen(screen, u"InstallmentScreen"_qs);
    EXPECT_EQ(numbers(screen->plans()), (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(screen->lastIndex(), 0);
    // These prices are JSON numbers with decimals, so a whole amount is shown as 1500.0.
    EXPECT_EQ(screen->card(0)->priceText(), u"\u20B91500.0"_qs);
    EXPECT_EQ(screen->card(1)->priceText(), u"\u20B91500.5"_qs);
    // Index 2 does nothing at first, because instalment 2 would be left out. Index 1 and then 2
    // build up 2 and 3. Index 1 is then ignored, since giving it up would leave 3 alone, and index
    // 0 is already paid. A second tap on index 2 removes 3 from the end.
    const struct {
        int tap;
        std::vector<long long> chosen;
    } steps[] = {
        {2, {}}, {1, {2}}, {2, {2, 3}}, {1, {2, 3}}, {0, {2, 3}}, {2, {2}},
    };
    for (const auto& step : steps) {
        screen->tap(step.tap);
        EXPECT_EQ(numbers(screen->chosen()), step.chosen) << "after tapping " << step.tap;
    }
    EXPECT_TRUE(screen->card(1)->isChosen());
    EXPECT_FALSE(screen->card(2)->isChosen());
    // The caption depends on whether something has been paid before: "2" gives "Pay Now", while
    // "0" and a missing count give "Buy Now".
    EXPECT_EQ(InstallmentScreen::buttonText(course({{"noofpaidemis", "2"}})), u"Pay Now"_qs);
    EXPECT_EQ(InstallmentScreen::buttonText(course({{"noofpaidemis", "0"}})), u"Buy Now"_qs);
    EXPECT_EQ(InstallmentScreen::buttonText(course()), u"Buy Now"_qs);

    screen->buy();
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    ASSERT_TRUE(handedOver.back().selectedInstallmentPlans);
    EXPECT_EQ(numbers(*handedOver.back().selectedInstallmentPlans), (std::vector<long long>{2}));
    // The amount is the price of the one chosen instalment and not the course's 1180. It is still
    // the course of this screen that is bought.
    EXPECT_EQ(handedOver.back().amount, "1500.5");
}

// This course has no instalments at all, so there is nothing to choose; buying shows the request
// to select one and hands nothing over.
TEST_F(InstallmentsAndCouponsTest, WithNothingChosenBuyOnlyAsks) {
    auto* screen = new InstallmentScreen(course());
    openScreen(screen, u"InstallmentScreen"_qs);
    EXPECT_TRUE(screen->plans().empty());
    screen->buy();
    EXPECT_EQ(takeMessage(), u"Please select at least one installment."_qs);
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(InstallmentsAndCouponsTest, CouponTextsFollowTheirDiscount) {
    // The percentage comes first when there is one. With a percentage of "0" or null the flat
    // amount is shown instead.
    const struct {
        Json percent, flat;
        QString text;
    } cases[] = {
        {"15", "0", u"15% off"_qs},
        {"0", "200", u"\u20B9200 off"_qs},
        {nullptr, "50", u"\u20B950 off"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            CouponItem::discountText(DiscountDataModel::fromJson(Json{
                {"percent_off", c.percent}, {"flat_price", c.flat}, {"expiry_date", "2030-12-31 23:59:59"}})),
            c.text);
}

TEST_F(InstallmentsAndCouponsTest, EachStripKeepsItsCoursesCouponsAndApplyStoresUnderItsId) {
    // Course 42's answer comes after course 43's: each strip still shows its own.
    answer("GET", "get/featured_discounts_by_courseid",
           Json{{"status", 200},
                {"message", "Coupons"},
                {"data", Json::array({{{"coupon_code", "SAVE15"},
                                       {"percent_off", "15"},
                                       {"flat_price", "0"},
                                       {"expiry_date", "2030-12-31 23:59:59"}},
                                      {{"coupon_code", "FLAT200"},
                                       {"percent_off", "0"},
                                       {"flat_price", "200"},
                                       {"expiry_date", "2030-12-31 23:59:59"}}})}},
           Json{{"courseid", "42"}}, 200, 300);
    // The three strips are open at the same time and differ in their course. Answers that come in
    // another order than the requests would mix up the coupons if a strip took any answer that
    // arrived.
    auto* a = new FeaturedDiscountCoupons(course());
    auto* b = new FeaturedDiscountCoupons(course({{"id", "43"}}));
    auto* empty = new FeaturedDiscountCoupons(course({{"id", "44"}}));
    openScreen(a, u"A"_qs);
    openScreen(b, u"B"_qs);
    openScreen(empty, u"C"_qs);
    ASSERT_TRUE(settle([&] { return a->couponCount() == 2 && b->couponCount() == 1; }));
    idle();
    EXPECT_EQ(empty->couponCount(), 0);
    // A strip without coupons shrinks to no height, so it leaves no gap in the page that holds it.
    EXPECT_EQ(empty->height(), 0);
    EXPECT_EQ(b->coupon(0)->findChild<QLabel*>(u"couponDiscount"_qs)->text(), u"\u20B950 off"_qs);

    // Removes anything stored for this course beforehand, so what is read below can come from
    // nothing but the tap.
    LocalRepo::clearAppliedCoupon("42");
    a->coupon(0)->apply();
    const std::optional<Json> stored = LocalRepo::getAppliedCoupon("42");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["coupon_code"], "SAVE15");
    // The coupon is stored under the course's id, and another course on screen must not pick it
    // up.
    EXPECT_FALSE(LocalRepo::getAppliedCoupon("43"));
    // Applying a coupon also starts the purchase of that strip's course, without a further tap.
    ASSERT_TRUE(settle([&] { return !handedOver.empty(); }));
    EXPECT_EQ(handedOver.back().itemId, "42");
}

}  // namespace
}  // namespace installments_and_coupons_test

namespace store_pictures_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;

struct PictureSize {
    const char* name;
    int width;
    int height;
};
// Both sizes are upright, and each picture is taken once for each entry, so a new entry here adds
// a file for every screen.
constexpr PictureSize kStorePictureSizes[] = {{"phone", 390, 844}, {"tablet", 834, 1194}};

// Pictures of the purchase sheets, the instalment screen, the coupon strip, the store, the product
// page and both forms over the sandbox's data, for a person to look at.
class StorePicturesTest : public course_purchase_test::CoursePurchaseTest {
protected:
    void SetUp() override {
        CoursePurchaseTest::SetUp();
        providers.provide<StudyMaterialsBloc>(
            [this] { return std::make_shared<StudyMaterialsBloc>(network); });
    }

    // Builds the screen anew for each size, because it is popped after its picture; that is why it
    // takes a function and not a widget. ready tells when the data is in. The files are called
    // after the screen and the size, for example store_phone.png, so two calls with one name would
    // overwrite each other.
    void picture(const std::function<QWidget*()>& make, const QString& name,
                 const std::function<bool(QWidget*)>& ready) {
        for (const PictureSize& size : kStorePictureSizes) {
            SCOPED_TRACE(size.name);
            nav.resize(size.width, size.height);
            QWidget* screen = make();
            openScreen(screen, name);
            EXPECT_TRUE(testing_support::waitUntil([&] { return ready(screen); }));
            // ready tells just that the data has arrived, so the event loop runs a little longer
            // before the grab.
            testing_support::spin(std::chrono::milliseconds(300));
            const QString path = QDir(testing_support::artefactDir(u"store"_qs))
                                     .filePath(name + u"_"_qs + QString::fromLatin1(size.name) + u".png"_qs);
            EXPECT_TRUE(nav.grab().save(path)) << path.toStdString();
            nav.pop();
            idle();
        }
    }

    // The second plan has -1 before tax and an MRP equal to its price, so one picture shows both
    // forms of the card: 1000 with 2000 struck through, and 2360 with nothing struck. Two
    // instalments are paid and the third can be chosen.
    static AllCourseData sample() {
        return course({{"course_description", "<p>Algebra from the start, with <b>weekly</b> tests.</p>"},
                       {"noofpaidemis", "2"},
                       {"pricing_plans",
                        Json::array({plan("p1", "1180", "1000", "2000"), plan("p2", "2360", "-1", "2360")})},
                       {"subscription_plans", Json::array({{{"id", "s1"},
                                                            {"price", "500"},
                                                            {"mrp", "900"},
                                                            {"validity", "1"},
                                                            {"validity_type", "Month"}}})},
                       {"upsell_items", Json::array({upsell("1", "199"), upsell("2", "99")})},
                       {"installmentplan", Json::array({instalment(1, 1500, 0), instalment(2, 1500, 0),
                                                        instalment(3, 1500, 1)})}});
    }
};

TEST_F(StorePicturesTest, TheScreensAtPhoneAndTabletSizes) {
    // For screens built wholly from the data passed in, which have no answer to wait for.
    const auto always = [](QWidget*) { return true; };
    picture([] { return new PricingPlanSelector(sample()); }, u"pricing_plan_sheet"_qs, always);
    picture([] { return new SubscriptionPlanSelector(sample()); }, u"subscription_plan_sheet"_qs, always);
    picture(
        [] {
            // The sheet asks a callback for its total. Here it is fixed at 1379, so ticking an
            // item would not change the number in this picture.
            return new UpsellSheet(*sample().upsellItems,
                                   [](const std::vector<UpsellItem>&) { return Money::whole(1379); });
        },
        u"upsell_sheet"_qs, always);
    picture(
        [] {
            return new MaterialOfferSheet({{}, u"Algebra Notes"_qs, u"500"_qs, u"300"_qs});
        },
        u"material_sheet"_qs, always);
    picture([] { return new InstallmentScreen(sample()); }, u"installment_screen"_qs, always);
    picture(
        [] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(new FeaturedDiscountCoupons(course()));
            // The stretch takes up the rest of the height, so the strip stands at the top in its
            // own size instead of being spread over the page.
            column->addStretch(1);
            return page;
        },
        u"coupon_strip"_qs,
        [](QWidget* page) {
            auto* strip = page->findChild<FeaturedDiscountCoupons*>();
            return strip && strip->couponCount() == 2;
        });
    picture([] { return new Store(u"Books"_qs, true); }, u"store"_qs,
            [](QWidget* store) { return static_cast<Store*>(store)->productCount() == 13; });
    picture([] { return new ProductInfoById(u"101"_qs); }, u"product_page"_qs,
            [](QWidget* page) { return page->findChild<ProductInfo*>() != nullptr; });
    picture(
        [] {
            return new ProductForm(
                {StoreData::fromJson(Json::parse(R"({"id":"101","title":"Kit","price":"499",
                "price_without_shipping":"449","shipping_price":"50","price_kicker":"0","category":"","subcategory":"",
                "image":"","link":"","demo_pdf":"","description":"","sizes":"","app_category":"",
                "datetime":"2026-01-01 00:00:00","status":"1","teacher_id":""})")),
                 2,
                 {},
                 {},
                 u"948"_qs});
        },
        u"product_form"_qs, always);
    picture([] { return new BookOrderForm(sample(), CommonPaymentModel{}); }, u"book_order_form"_qs, always);
}

// Both flavors' store cards: the store list under the other flavor, and the two cards side by side
// for a product on offer, one already bought and one out of stock.
TEST_F(StorePicturesTest, BothFlavorsStoreCards) {
    {
        // Limited to this block, so the other flavor is in force for the store list and not for
        // the picture that follows, which builds both cards by their classes.
        testing_support::FlavorScope flavor;
        flavor->flavor = Flavors::orvallis;
        picture([] { return new Store(u"Books"_qs, true); }, u"store_orvallis"_qs,
                [](QWidget* store) { return static_cast<Store*>(store)->productCount() == 13; });
    }
    const std::string base = server.baseUrl();
    // Takes the picture's address from the running sandbox server and the id, so ids 1 to 3 need
    // their product files there.
    const auto product = [&](const char* id, const char* title, Json fields) {
        Json map{{"id", id},
                 {"title", title},
                 {"price", "499"},
                 {"mrp", "600"},
                 {"price_without_shipping", "449"},
                 {"shipping_price", "50"},
                 {"price_kicker", "0"},
                 {"category", "Books"},
                 {"subcategory", "Practice"},
                 {"image", base + "files/store/product_" + id + ".png"},
                 {"link", ""},
                 {"demo_pdf", ""},
                 {"description", ""},
                 {"sizes", ""},
                 {"app_category", "1"},
                 {"datetime", "2026-03-01 10:00:00"},
                 {"status", "1"},
                 {"teacher_id", "0"}};
        for (const auto& [key, value] : fields.items()) map[key] = value;
        return StoreData::fromJson(map);
    };
    const std::vector<StoreData> products{product("1", "Geometry Box", Json::object()),
                                          product("2", "Algebra Workbook", {{"is_paid", "1"}}),
                                          product("3", "Science Kit", {{"is_out_of_stock", "1"}})};
    picture(
        [&] {
            auto* page = new QWidget;
            auto* grid = new QGridLayout(page);
            // One product to a row, with the default card on the left and the Orvallis one on the
            // right, so the two can be compared for the same state.
            for (int row = 0; row < static_cast<int>(products.size()); ++row) {
                grid->addWidget(new StoreCard(products[row]), row, 0);
                grid->addWidget(new OrvallisStoreCard(products[row]), row, 1);
            }
            // An empty row after the last product takes the spare height and keeps the cards from
            // being pulled apart.
            grid->setRowStretch(static_cast<int>(products.size()), 1);
            return page;
        },
        u"store_cards"_qs, [](QWidget*) { return true; });
}

}  // namespace
}  // namespace store_pictures_test

namespace sandbox_purchase_walk_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;

// The student's two ways to a payment sheet over the sandbox's own data (as scripts/run serves
// it), with the real payment helper behind them: a course page's coupon, its plan and upsell
// sheets; the store, a product bought twice and its order form.
class SandboxPurchaseWalkTest : public course_purchase_test::CoursePurchaseTest {
protected:
    void SetUp() override {
        CoursePurchaseTest::SetUp();
        // Ends the recorder that the base class has just put in, so the real payment helper takes
        // the route. handedOver stays empty in this suite, and the checks read the dialog's model
        // instead.
        m_payment.reset();
        providers.provide<StudyMaterialsBloc>(
            [this] { return std::make_shared<StudyMaterialsBloc>(network); });
    }
    // Reads the course from the sandbox's data file. If it is missing, the expectation names the
    // id and the parser throws on the empty text.
    static AllCourseData served(const char* id) {
        QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/catalogue/course_%1.json")
                       .arg(QString::fromLatin1(id)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << id;
        return AllCourseData::fromJson(Json::parse(file.readAll().toStdString())["data"][0]);
    }
    // Finds a line of the sheet by its name with "Value" appended. A line that is not shown gives
    // an empty text, so asking for one that is missing cannot crash the test.
    static QString line(IndividualPaymentDialog* sheet, const QString& name) {
        auto* shown = sheet->findChild<QLabel*>(name + u"Value"_qs);
        return shown ? shown->text() : QString();
    }
};

// The coupon is applied before the purchase and has to survive two sheets: it is stored under the
// course's id, and the payment dialog picks it up there at the end.
TEST_F(SandboxPurchaseWalkTest, ACoursesCouponPlanAndUpsellReachTheSheet) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* strip = new FeaturedDiscountCoupons(served("42"));
    column->addWidget(strip);
    openScreen(page, u"CourseDetails"_qs);
    ASSERT_TRUE(settle([&] { return strip->couponCount() == 2; }));
    strip->coupon(0)->apply();  // SAVE15, then the purchase starts
    auto* selector = awaitTop<PricingPlanSelector>();
    ASSERT_TRUE(selector);
    selector->select(0);
    selector->proceed();
    auto* upsell = awaitTop<UpsellSheet>();
    ASSERT_TRUE(upsell);
    upsell->toggle(0);
    // 1180 for the plan plus 199 for the extra. The coupon is not in this total yet; it comes in
    // with the dialog.
    EXPECT_EQ(upsell->totalText(), u"Total Amount: \u20B91379"_qs);
    upsell->proceed();
    IndividualPaymentDialog* sheet = awaitTop<IndividualPaymentDialog>();
    ASSERT_TRUE(sheet);
    // The dialog asks the server about the coupon after opening, so its label appears later than
    // the dialog itself.
    ASSERT_TRUE(settle([&] { return sheet->findChild<QLabel*>(u"couponApplied"_qs) != nullptr; }));
    idle();
    EXPECT_EQ(requestsOf("get/discount_coupon").back().param("coupon_code"), "SAVE15");
    EXPECT_TRUE(sheet->findChild<QLabel*>(u"couponApplied"_qs)->text().endsWith(u"SAVE15 applied"_qs));
    ASSERT_TRUE(sheet->model().upsellItems);
    EXPECT_EQ(sheet->model().upsellItems->size(), 1u);
    // A filled discount line shows that the coupon changed the sum and was not merely named.
    EXPECT_FALSE(line(sheet, u"Discount"_qs).isEmpty());
    EXPECT_FALSE(LocalRepo::getAppliedCoupon("42")) << "applied once";
}

TEST_F(SandboxPurchaseWalkTest, AProductBoughtTwiceReachesTheSheetWithItsTotal) {
    auto* store = new Store(u"Books"_qs, true);
    openScreen(store, u"Store"_qs);
    ASSERT_TRUE(settle([&] { return store->productCount() == 13; }));
    StoreCard* card = nullptr;
    // Finds the card by its product id and not by position, so the order of the store's list does
    // not matter here.
    for (StoreCard* shown : store->findChildren<StoreCard*>())
        if (shown->product().id == "101") card = shown;
    ASSERT_TRUE(card);
    card->openProduct();
    auto* product = awaitTop<ProductInfo>();
    ASSERT_TRUE(product);
    product->findChild<ProductQuantitySelector*>()->increase();
    // Two at 1149 before shipping, shipped once for 50.
    EXPECT_EQ(product->totalText(), u"2348"_qs);
    product->placeOrder();
    auto* form = awaitTop<ProductForm>();
    ASSERT_TRUE(form);
    const std::pair<const char*, const char*> inputs[] = {
        {"name", "Asha"},  {"phone", "9876543210"},   {"address", "12 Park Road"}, {"post", "GPO"},
        {"city", "Delhi"}, {"landmark", "Near gate"}, {"pinCode", "110001"}};
    // The table also names fields that this form may not have; those are passed over, as in the
    // fill helper of the form tests.
    for (const auto& [name, value] : inputs)
        if (QLineEdit* field = form->field(QString::fromLatin1(name)))
            field->setText(QString::fromLatin1(value));
    form->stateBox()->setCurrentText(u"Delhi"_qs);
    form->submit();
    IndividualPaymentDialog* sheet = awaitTop<IndividualPaymentDialog>();
    ASSERT_TRUE(sheet);
    // The same 2348 as on the product page, carried through the order form without being worked
    // out from the list price again.
    EXPECT_EQ(sheet->model().amount, "2348");
    EXPECT_EQ(sheet->model().itemType, PaymentItemType::store);
    EXPECT_EQ(requestsOf("get/verify_pincode").back().param("pincode"), "110001");
}

}  // namespace
}  // namespace sandbox_purchase_walk_test
