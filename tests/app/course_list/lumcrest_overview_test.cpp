/*
 * Tests how a course's pricing plans become the tiers of the overview screen and how the price bar
 * follows the chosen tier. The first two tests build records from JSON and call the static
 * functions directly. The later two open the screen on the fixture's sandbox server, change the
 * tier, and read the bar again or follow the buy button into the purchase route. Faculties and
 * questions arrive by request, so the test that counts them waits for the answers.
 */
#include "app/screens/course_list/lumcrest_folder_course_overview.h"
#include "app/screens/course_list/plan_data.h"
#include "app/screens/routes/course_purchase_routes.h"
#include "tests/app/course_list/course_list_fixture.h"
#include "tests/app/support/screen_stand_in.h"

#include <QPushButton>

namespace course_list_test {
namespace {

using namespace app;
using Texts = LumcrestFolderCourseOverview::PriceTexts;

// Plans made here share the id "p", so a test that must tell tiers apart by id has to overwrite
// it.
Json plan(Json price, Json mrp) { return Json{{"id", "p"}, {"price", price}, {"mrp", mrp}}; }

AllCourseData withPlans(Json plans, Json extra = Json::object()) {
    extra["pricing_plans"] = std::move(plans);
    return AllCourseData::fromJson(extra);
}

// The tier's name comes from the plan's position, since the records carry no name: the second plan
// is "Pro" with 8 features, and of four plans the fourth is dropped.
TEST(LumcrestOverviewTest, TiersComeFromTheFirstThreePlans) {
    EXPECT_TRUE(PlanData::getPlans(withPlans(Json::array())).empty());
    const auto two = PlanData::getPlans(withPlans(Json::array({plan("1", "2"), plan("3", "4")})));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].name, u"Basic"_qs);
    EXPECT_EQ(two[1].name, u"Pro"_qs);
    EXPECT_EQ(two[1].features.size(), 8);
    const auto four = PlanData::getPlans(
        withPlans(Json::array({plan("1", "2"), plan("3", "4"), plan("5", "6"), plan("7", "8")})));
    ASSERT_EQ(four.size(), 3u);
    EXPECT_EQ(four[2].name, u"Pro Max"_qs);
    EXPECT_EQ(four[2].features.size(), 12);
    EXPECT_EQ(four[2].features.back(), u"Doubt Ai"_qs);
}

TEST(LumcrestOverviewTest, PriceBarTextsAndThePercentGuard) {
    struct Case {
        const char* name;
        Json course;
        int tier;  // -1: none
        std::optional<Texts> texts;
    };
    // The first tier saves 201 of 1200, which is 16.75% and shows as 17%; the second costs its
    // MRP, so the bar gets neither an MRP nor a percentage. In the row without plans, 300 of 800
    // is 37.5% and rounds up to 38%.
    const Json tiers = Json::array({plan("999", "1200"), plan("500", "500")});
    const Case cases[] = {
        {"tier sold below its MRP",
         {{"price", "999"}, {"pricing_plans", tiers}},
         0,
         Texts{u"₹999"_qs, u"₹1200"_qs, u"17% Off"_qs, u"Buy Now"_qs}},
        {"tier at its MRP",
         {{"price", "999"}, {"pricing_plans", tiers}},
         1,
         Texts{u"₹500"_qs, std::nullopt, std::nullopt, u"Buy Now"_qs}},
        {"no plans, same MRP",
         {{"price", "500"}, {"mrp", "500"}},
         -1,
         Texts{u"₹500"_qs, std::nullopt, std::nullopt, u"Buy Now"_qs}},
        {"no plans, half up",
         {{"price", "500"}, {"mrp", "800"}, {"offline_flag", "1"}},
         -1,
         Texts{u"₹500"_qs, u"₹800"_qs, u"38% Off"_qs, u"BOOK A SEAT"_qs}},
        // A price code below an MRP of 0 gives no percentage rather than a division by zero.
        {"MRP 0", {{"mrp", "0"}}, -1, Texts{QString(), u"₹0"_qs, std::nullopt, u"Buy Now"_qs}},
        {"bought", {{"price", "500"}, {"is_paid", 1}}, -1, std::nullopt},
        {"price 0", {{"price", "0"}}, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AllCourseData course = AllCourseData::fromJson(c.course);
        const auto plans = PlanData::getPlans(course);
        // The pointer looks into plans, which must stay alive through the call; at() throws when a
        // row names a tier the course does not have.
        const PlanData* tier = c.tier >= 0 ? &plans.at(static_cast<std::size_t>(c.tier)) : nullptr;
        EXPECT_EQ(LumcrestFolderCourseOverview::priceTexts(course, tier), c.texts);
    }
    // The MRP is the first argument and the price the second. An MRP of 0 or one that is no number
    // gives no text, while JSON numbers work as well as text.
    EXPECT_FALSE(PlanData::discountOf(Json("0"), Json("-10")));
    EXPECT_FALSE(PlanData::discountOf(Json("abc"), Json("-3")));
    EXPECT_EQ(PlanData::discountOf(Json(1200), Json(999)), u"17% Off"_qs);
}

class LumcrestScreenTest : public CourseListTest {};

TEST_F(LumcrestScreenTest, ChoosingATierChangesTheBarAndTheFacultiesAndQuestionsArrive) {
    server.addRoute(
        "GET", "get/faqs",
        sandbox::SandboxResponse::json({{"message", ""},
                                        {"status", 200},
                                        {"data", Json::array({Json{{"id", "1"}, {"answer", "Yes"}}})}}));
    auto* screen = new LumcrestFolderCourseOverview(AllCourseData::fromJson(
        Json{{"id", "54"},
             {"folder_wise_course", 1},
             {"price", "999"},
             {"pricing_plans", Json::array({plan("999", "1200"), plan("1500", "2000")})}}));
    open(screen, u"LumcrestFolderCourseOverview"_qs);
    // The two lists come from separate requests, so both counts are awaited in one condition.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return screen->faqCount() == 1 && screen->facultyCount() == 1; }));
    EXPECT_EQ(sent("get/instructors", "course_id", "54"), 1u);
    EXPECT_EQ(sent("get/faqs", "folder_wise_course", "1"), 1u);
    EXPECT_EQ(screen->shownPriceTexts()->price, u"₹999"_qs);
    // The second tier takes 500 off 2000, hence 25%; price and percentage both change on the
    // screen already open.
    screen->choose(1);
    EXPECT_EQ(screen->shownPriceTexts()->price, u"₹1500"_qs);
    EXPECT_EQ(screen->shownPriceTexts()->percent, u"25% Off"_qs);
}

// "Buy Now" starts the purchase with the chosen tier's plan, so the flow does not ask for one again.
TEST_F(LumcrestScreenTest, BuyingStartsThePurchaseWithTheChosenTiersPlan) {
    testing_support::ScreenStandIn<CoursePurchaseRoute> purchase;
    Json basic = plan("999", "1200");
    // Distinct ids make the plan in the route traceable to the second tier; with the shared "p"
    // either plan would pass the id check.
    basic["id"] = "p1";
    Json pro = plan("1500", "2000");
    pro["id"] = "p2";
    auto* screen = new LumcrestFolderCourseOverview(
        AllCourseData::fromJson(Json{{"id", "54"},
                                     {"folder_wise_course", 1},
                                     {"price", "999"},
                                     {"pricing_plans", Json::array({basic, pro})}}));
    open(screen, u"LumcrestFolderCourseOverview"_qs);
    screen->choose(1);
    auto* buy = screen->findChild<QPushButton*>(u"lumcrestBuy"_qs);
    ASSERT_TRUE(buy);
    buy->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return purchase.count() == 1; }));
    ASSERT_TRUE(purchase.last()->preSelectedPricingPlan);
    EXPECT_EQ(purchase.last()->preSelectedPricingPlan->toMap().value("id", ""), "p2");
    EXPECT_EQ(purchase.last()->preSelectedPricingPlan->toMap().value("price", ""), "1500");
    EXPECT_FALSE(purchase.last()->isLinkedCourse);
}

}  // namespace
}  // namespace course_list_test
