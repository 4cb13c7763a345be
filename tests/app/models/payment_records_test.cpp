/*
 * Checks the payment records: how they read JSON and write it back, which malformed input they
 * refuse, and the money arithmetic and price choice built on top of them. The first test sends a
 * table of fixtures through read-then-write functions and compares the dumped text, so key order
 * and number form count as well as values. The helpers before the tests come in pairs, one giving
 * the JSON that is sent and one the JSON expected back, with a single varying part spliced into a
 * constant text. The tests after it stand alone: they build their own records, share nothing that
 * changes and can run in any order.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/models/common_payment_model.h"
#include "app/api/create_order_response_model.h"
#include "app/helpers/course_price.h"
#include "app/helpers/ui_helper.h"
#include "app/models/all_course_data.h"
#include "app/models/discount_response_model.h"
#include "app/models/installment_plan.h"
#include "app/models/json_read_error.h"
#include "app/models/money.h"
#include "app/config/payment_gateway_text.h"
#include "app/models/payment_item_type.h"
#include "app/models/pricing_plan.h"
#include "app/models/search_product_model.h"
#include "app/models/store_data.h"
#include "app/models/subscription_plan.h"
#include "app/models/upsell_item.h"

namespace payment_records_test {
namespace {

using Json = nlohmann::ordered_json;
using app::Money;

// Reads a fixture and writes it back; empty `written` means the fixture itself.
struct Case {
    // Passed to SCOPED_TRACE, because the cases share the same assertion lines and a failure would
    // not otherwise say which one broke.
    const char* name;
    // A std::function lets records with fromJson and toJson sit in one table with those that use
    // fromMap and whose toJson gives a text that must be parsed again.
    std::function<Json(const Json&)> roundTrip;
    // JSON text, parsed before use, so line breaks between members do not matter.
    std::string fixture;
    // Parsed and dumped again before the comparison: spacing is ignored, but key order and number
    // form are not, so 1500 and 1500.0 count as different.
    std::string written;
};

// Builds the round trip for a type T that has a static fromJson and a toJson whose result converts
// to Json. The lambda captures nothing, so the function it gives can be stored in the table and
// outlive this call.
template <typename T>
std::function<Json(const Json&)> viaJson() {
    // Parentheses matter in Json(...): with braces the library can take the value as a list and
    // wrap it in a one-element array.
    return [](const Json& in) { return Json(T::fromJson(in).toJson()); };
}

// Gives the expected output for an upsell item read from four members: each key in the model's own
// key list is present, null unless it was sent. Taking the keys from that list keeps the expected
// order equal to the list's order, and a key added to the list turns up here without an edit.
std::string sparseUpsellWritten() {
    Json out = Json::object();
// The key list calls this macro with a field and a key for each entry. Just the key is used, and
// the #undef right after the call lets the name be defined again elsewhere.
#define VELMORA_UPSELL_EXPECTED(field, key) out[key] = nullptr;
    // The nulls go in first because they fix the key order: ordered_json leaves a key where it is
    // when its value is replaced later. Setting the four values first would move them to the
    // front.
    VELMORA_UPSELL_ITEM_KEYS(VELMORA_UPSELL_EXPECTED)
#undef VELMORA_UPSELL_EXPECTED
    out["id"] = "5";
    out["price"] = "199";
    out["tg_registration_token"] = "secret-token";
    // A number, unlike the id and the price, because the record has to give the value back with
    // the JSON type it came with.
    out["upsell_id"] = 31;
    return out.dump();
}

// This is not valid JSON until storeProduct replaces the bare word FEATURED. The members mix
// texts, nulls, whole numbers and a real, so keeping and converting types are both exercised:
// price 250 stays a number, while mrp 300 is expected back as the text "300".
const char* kStoreProduct = R"({"id":"p1","title":"Pen","slugifytitle":null,"price":250,
    "price_without_shipping":"200","shipping_price":"50","price_kicker":"0","category":"c","subcategory":"s",
    "image":"a.png,b.png","link":"","demo_pdf":"","description":"<b>Pen</b>","sizes":"","colors":null,
    "app_category":"1","datetime":"2026-05-01 10:20:30","status":"1","teacher_id":"3","disable_discount_code":"1",
    "is_out_of_stock":null,"mrp":300,"is_paid":0,"is_best_seller":"1","avg_rating":4.5,"test_pass_compulsory":null,
    "is_combo":"0","terms_and_conditions_pdf":null,"enable_rich_snippets":null,"meta_title":"t",
    "meta_description":null,"jsonld_schema":null,"featured_discounts":FEATURED})";

// Fills in the discount list of the product fixture. The argument is raw JSON put in without
// quotes, so a text value has to bring its own: R"("")" sends an empty text, "5" sends the number
// 5 and "null" sends null.
std::string storeProduct(const std::string& featured) {
    std::string text = kStoreProduct;
    // The 8 is the length of FEATURED and must change with that word. The search is
    // case-sensitive, so the key featured_discounts just before it is not matched.
    text.replace(text.find("FEATURED"), 8, featured);
    return text;
}

// Derives the expected output from the fixture, so just the conversions have to be stated. The
// argument is the discount list as written, which may differ from the one sent: a product sent
// with 5 there is compared against storeWritten("null").
std::string storeWritten(const std::string& featured) {
    Json out = Json::parse(storeProduct(featured));
    // Replacing a value under an existing key keeps its position, so the key order is still that
    // of the fixture. The date gains a T and milliseconds.
    out["datetime"] = "2026-05-01T10:20:30.000";
    out["mrp"] = "300";
    return out.dump();
}

// Has no coupon_msg, and its expiry date uses a space between date and time; both differ in the
// written form.
const char* kCoupon =
    R"({"id":"1","coupon_code":"SAVE10","percent_off":"10","flat_price":"0","user_id":null,"item_type":"2",)"
    R"("item_id":"7","coupon_type":null,"count":null,"maxcount":null,"expiry_date":"2027-01-31 23:59:59",)"
    R"("maxdiscount":"50"})";
// The same coupon as written: coupon_msg appears as an empty text between expiry_date and
// maxdiscount, and the expiry date has a T and milliseconds.
const char* kCouponWritten =
    R"({"id":"1","coupon_code":"SAVE10","percent_off":"10","flat_price":"0","user_id":null,"item_type":"2",)"
    R"("item_id":"7","coupon_type":null,"count":null,"maxcount":null,"expiry_date":"2027-01-31T23:59:59.000",)"
    R"("coupon_msg":"","maxdiscount":"50"})";

// The argument is a whole JSON member with a leading comma, such as ,"amount":499, or an empty
// text to leave the member out. The text goes on with a comma of its own, so both forms parse.
// Another member can be passed the same way, as a later test does with book_amount.
std::string orderWith(const std::string& amount) {
    return R"({"status":200,"order_id":"order_1")" + amount +
           R"(,"gateway":"CashFree","tranfers":[{"account":"acc_1","amount":100,"currency":"INR"}]})";
}
// Here the argument is just the number, because the amount key is written even when the order came
// without one. Amounts that were not sent split into two groups: withoutpricekickeramount and the
// first three transfer amounts become 0.0, while priceKickerAmount and book_amount become null.
// The gateway comes back in lower case.
std::string orderWritten(const std::string& amount) {
    return R"({"status":200,"order_id":"order_1","subscription_id":null,"amount":)" + amount +
           R"(,"withoutpricekickeramount":0.0,"transferAmount":0.0,"transferAmount2":0.0,"transferAmount3":0.0,)"
           R"("creatorEconomyAmt":null,"cart_id":null,"signature":null,"currency":null,"transferAmount4":null,)"
           R"("tranfers":[{"account":"acc_1","amount":100,"currency":"INR"}],"priceKickerAmount":null,)"
           R"("gateway":"cashfree","book_amount":null,"payment_session_id":null})";
}

// The comparison uses dumped text because the JSON library treats 1500 and 1500.0 as equal values,
// which would hide a change in number form.
TEST(PaymentRecordsTest, EveryPaymentRecordWritesItsFixtureBackInKeyOrderWithItsNulls) {
    // Held as std::string so that the raw literals in the table can be joined to them with +.
    const std::string coupon = kCoupon, couponWritten = kCouponWritten;
    // An omitted or empty last member means that the fixture is expected back unchanged. The order
    // cases show how an amount is read: "499.50" gives 499.5, 499 gives 499.0, and both "abc" and
    // a missing amount give 0.0 rather than an error. The product cases do the same for the
    // discount list: an empty text, a number or a single object gives null, and a list with one
    // incomplete coupon loses that coupon but keeps the good one.
    const Case cases[] = {
        {"pricing plan as one JSON text",
         [](const Json& in) { return Json::parse(app::PricingPlan::fromMap(in).toJson()); },
         R"({"price_without_gst":"-1","id":"9","price":2999,"validity":"6","mrp":"3999","validity_type":"Months"})",
         R"({"id":"9","price":2999,"validity":"6","mrp":"3999","validity_type":"Months","price_without_gst":"-1"})"},
        {"subscription plan", viaJson<app::SubscriptionPlan>(),
         R"({"id":"s1","name":"Monthly","mrp":"999","rzp_plan_id":null,"price":"499","validity":"1",)"
         R"("validity_type":"month","price_without_gst":"423"})",
         ""},
        {"instalment with a whole price", viaJson<app::InstallmentPlan>(),
         R"({"ins_no":"1","ins_price":1500,"ins_validity":3,"ins_canselect":1,"ins_ispaid":"0","ins_duedate":null,)"
         R"("ins_expirydate":null,"currency":"INR"})",
         R"({"ins_no":"1","ins_price":1500.0,"ins_validity":3,"ins_canselect":1,"ins_ispaid":"0","ins_duedate":null,)"
         R"("ins_expirydate":null,"currency":"INR"})"},
        {"upsell item from a sparse object", viaJson<app::UpsellItem>(),
         R"({"upsell_id":31,"price":"199","id":"5","tg_registration_token":"secret-token"})",
         sparseUpsellWritten()},
        {"coupon without a message", viaJson<app::DiscountDataModel>(), coupon, couponWritten},
        {"coupon reply", viaJson<app::DiscountResponseModel>(),
         R"({"status":"true","discount":)" + coupon + "}",
         R"({"status":"true","discount":)" + couponWritten + "}"},
        {"order, amount as a text", viaJson<app::CreateOrderResponseModel>(),
         orderWith(R"(,"amount":"499.50")"), orderWritten("499.5")},
        {"order, amount as a whole number", viaJson<app::CreateOrderResponseModel>(),
         orderWith(R"(,"amount":499)"), orderWritten("499.0")},
        {"order, amount as a real", viaJson<app::CreateOrderResponseModel>(), orderWith(R"(,"amount":499.5)"),
         orderWritten("499.5")},
        {"order, amount no number", viaJson<app::CreateOrderResponseModel>(), orderWith(R"(,"amount":"abc")"),
         orderWritten("0.0")},
        {"order, amount absent", viaJson<app::CreateOrderResponseModel>(), orderWith(""),
         orderWritten("0.0")},
        {"purchase reply", viaJson<app::PurchaseResponseModel>(),
         R"({"status":200,"message":"ok","data":12})", ""},
        {"address reply",
         [](const Json& in) { return Json::parse(app::SavePaymentAddressResponse::fromMap(in).toJson()); },
         R"({"data":77,"status":200,"message":"Saved"})", R"({"status":200,"message":"Saved","data":77})"},
        {"product, coupons as an empty text", viaJson<app::StoreData>(), storeProduct(R"("")"),
         storeWritten("null")},
        {"product, coupons as a number", viaJson<app::StoreData>(), storeProduct("5"), storeWritten("null")},
        {"product, coupons as an object", viaJson<app::StoreData>(), storeProduct(coupon),
         storeWritten("null")},
        {"product, one bad coupon in the list", viaJson<app::StoreData>(),
         storeProduct(R"([{"coupon_code":"BAD"},)" + coupon + "]"), storeWritten("[" + couponWritten + "]")},
        {"product list", viaJson<app::StoreResponse>(),
         R"({"status":200,"message":"ok","data":[)" + storeProduct("null") + "]}",
         R"({"status":200,"message":"ok","data":[)" + storeWritten("null") + "]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing into ordered_json keeps the members in the order of the text. The pricing plan
        // relies on this: price_without_gst is sent first and must come out last, which shows that
        // the order is set by the writer and not by the input.
        const Json written = c.roundTrip(Json::parse(c.fixture));
        // The expected text is parsed and dumped too, which removes the line breaks of the raw
        // literals before the texts are compared.
        EXPECT_EQ(written.dump(), Json::parse(c.written.empty() ? c.fixture : c.written).dump());
        // What is written reads back to the same written form.
        EXPECT_EQ(c.roundTrip(written).dump(), written.dump());
    }
}

// The product cases change one member of a product that reads well, so the changed member is what
// causes the throw. The other cases use small objects that lack a required member or hold one of
// the wrong type.
TEST(PaymentRecordsTest, RecordsThatAreNotWellFormedFailToRead) {
    // Gives a good product with one member replaced or removed. Null has to remain usable as a
    // value, since a null title is a case of its own, so removal needs a different signal.
    const auto product = [](const char* key, Json value) {
        Json in = Json::parse(storeProduct("null"));
        // A discarded value asks for the key to be erased; anything else, null included, is stored
        // under the key.
        if (value.is_discarded())
            in.erase(key);
        else
            in[key] = value;
        return in;
    };
    // The discarded state is not a JSON value that a fixture could hold, so it cannot be confused
    // with a real member value.
    const Json gone = Json(Json::value_t::discarded);
    const struct {
        const char* name;
        // Does the read and drops the record, since the exception is what counts. The lambdas that
        // capture by reference use product and gone, which live until the end of the test.
        std::function<void()> read;
    } cases[] = {
        {"product without an id", [&] { app::StoreData::fromJson(product("id", gone)); }},
        {"product with a null title", [&] { app::StoreData::fromJson(product("title", nullptr)); }},
        {"product with a numeric shipping price",
         [&] { app::StoreData::fromJson(product("shipping_price", 50)); }},
        {"product with a numeric optional text", [&] { app::StoreData::fromJson(product("colors", 3)); }},
        {"product with a date that is no date",
         [&] { app::StoreData::fromJson(product("datetime", "soon")); }},
        {"subscription plan with a number",
         [] {
             // The doubled braces make the object {"price":499}, because the inner pair starts
             // with a text. A subscription plan takes its price as text, so the number is refused
             // rather than converted.
             app::SubscriptionPlan::fromJson(Json{{"price", 499}});
         }},
        {"instalment price as text",
         [] {
             // The same two members with a numeric ins_price read well in the course amount test,
             // so the text is what is refused here. Money::fromJson does accept numbers given as
             // text; the instalment record is stricter.
             app::InstallmentPlan::fromJson(Json{{"ins_no", 1}, {"ins_price", "1500"}});
         }},
        {"coupon without an expiry",
         [] {
             // Read on its own, a coupon with nothing but its code throws. Inside a product's
             // discount list the same shape is left out and the product still reads, as the round
             // trip table shows.
             app::DiscountDataModel::fromJson(Json{{"coupon_code", "X"}});
         }},
        {"order without a status",
         [] {
             // The status is required, whereas an order with a status and no amount reads well.
             app::CreateOrderResponseModel::fromJson(Json{{"amount", 1}});
         }},
        {"transfer without an account",
         [] {
             // One incomplete transfer fails the whole order, unlike an incomplete coupon in a
             // product's list, which is skipped.
             app::CreateOrderResponseModel::fromJson(
                 Json::parse(R"({"status":200,"tranfers":[{"amount":1,"currency":"INR"}]})"));
         }},
        {"address reply with a text id",
         [] {
             // The id must be a number: 77 is accepted in the round trip table, "77" is refused
             // here.
             app::SavePaymentAddressResponse::fromMap(Json{{"status", 200}, {"message", ""}, {"data", "77"}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Another exception type, such as one thrown by the JSON library itself, fails this check,
        // so readers have to report bad input as JsonReadError.
        EXPECT_THROW(c.read(), app::JsonReadError);
    }
}

// Separates the two kinds of amount in an order: optional ones stay empty when they are not sent,
// the main amount becomes zero.
TEST(PaymentRecordsTest, OrderAmountsThatAreAbsentStayAbsentWhereTheyMayBe) {
    // The spliced member is book_amount, so this order has no amount at all.
    const auto order =
        app::CreateOrderResponseModel::fromJson(Json::parse(orderWith(R"(,"book_amount":"12.5")")));
    // The text "12.5" is 1250 minor units, at 100 to the whole.
    EXPECT_EQ(order.bookAmount, Money::fromMinor(1250));
    // Empty, not zero: a caller can tell that no such amount was sent. The amount on the next line
    // cannot make that distinction.
    EXPECT_FALSE(order.priceKickerAmount);
    EXPECT_EQ(order.amount, Money());
    EXPECT_EQ(order.gateway, app::PaymentGateway::cashfree);
    // A gateway that is not even a text does not fail the read; it gives the same default as an
    // unknown name.
    EXPECT_EQ(app::CreateOrderResponseModel::fromJson(Json{{"status", 200}, {"gateway", 5}}).gateway,
              app::PaymentGateway::razorpay);
}

// Converts a search result directly, without JSON in between, and checks what is put in for fields
// that the result leaves unset.
TEST(PaymentRecordsTest, AProductFromASearchResultFillsWhatTheResultLacks) {
    app::SearchProductModel found;
    found.id = "p2";
    found.title = "Book";
    found.price = "120";
    found.priceWithoutShipping = "100";
    found.shippingPrice = "20";
    found.image = "b.png";
    found.description = "d";
    found.mrp = "150";
    // Has a T but no milliseconds, which the conversion must accept too.
    found.datetime = "2026-05-01T10:20:30";
    const app::StoreData product = app::StoreData::fromSearchProduct(found);
    // The price is held as JSON, so the type counts: the text "120" is expected, not the number
    // 120.
    EXPECT_EQ(product.price, Json("120"));
    // An unset slug becomes an empty text inside the optional, not an empty optional. The two
    // would be written differently, as "" and as null.
    EXPECT_EQ(product.slugifytitle, std::optional<std::string>(""));
    EXPECT_EQ(product.sizes, "");
    EXPECT_EQ(product.mrp, std::optional<std::string>("150"));
    // Just the day is compared, so the check does not depend on the time part.
    EXPECT_EQ(product.datetime.date(), QDate(2026, 5, 1));
    EXPECT_TRUE(product.isPaid.is_null());
    EXPECT_FALSE(product.featuredDiscounts);
    found.datetime = "not a date";
    // An unreadable date still gives a valid one here, whereas StoreData::fromJson throws for the
    // date "soon". Code that builds products from search results can count on a usable date, but
    // not on it being the one that was sent.
    EXPECT_TRUE(app::StoreData::fromSearchProduct(found).datetime.isValid());
}

// Reading and writing item types are not mirror images: -1 can be read but is not written, and 25
// is written but refused when read.
TEST(PaymentRecordsTest, ItemTypesReadTheirWireCodes) {
    using T = app::PaymentItemType;
    const struct {
        std::int64_t code;
        // Empty means that the code must be refused.
        std::optional<T> type;
    } cases[] = {
        {1, T::course},        {-1, T::course},       {11, T::linkedCourse}, {3, T::testSeries},
        {2, T::studyMaterial}, {4, T::dynamicNotes},  {5, T::store},         {6, T::googleDriveCourse},
        {7, T::counselling},   {10, T::folderCourse}, {20, T::cart},         {8, T::workshop},
        {0, std::nullopt},     {9, std::nullopt},     {12, std::nullopt},    {19, std::nullopt},
        {-2, std::nullopt},    {21, std::nullopt},    {25, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.type) {
            EXPECT_EQ(app::paymentItemTypeFromJson(c.code), *c.type);
            // The way back is checked for positive codes alone: -1 reads as course, and course
            // writes 1, so -1 cannot come back.
            if (c.code > 0) {
                EXPECT_EQ(app::paymentItemTypeValue(*c.type), c.code);
            }
            // Codes with a type are done here; the part below is for codes that must throw.
            continue;
        }
        // Written as try and catch instead of EXPECT_THROW because the message is checked as well.
        // If nothing is thrown, ADD_FAILURE records it and the loop goes on with the next code.
        try {
            app::paymentItemTypeFromJson(c.code);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            // The message carries the refused number, so -2 gives "Unknown value: -2".
            EXPECT_EQ(std::string(error.what()), "Unknown value: " + std::to_string(c.code));
        }
    }
    // The test pass has a code to write even though reading 25 is refused in the table above.
    EXPECT_EQ(app::paymentItemTypeValue(T::testpass), 25);
    // The text form has the type name in front of the value name; toString of the payment record
    // uses the same form.
    EXPECT_EQ(app::paymentItemTypeText(T::studyMaterial), "PaymentItemType.studyMaterial");

    using G = app::PaymentGateway;
    // Names match without regard to case. An unknown name and a missing one fall back to the
    // default gateway instead of failing.
    const struct {
        std::optional<std::string> text;
        G gateway;
    } gateways[] = {{"CashFree", G::cashfree},
                    {"CASHFREE", G::cashfree},
                    {"razorpay", G::razorpay},
                    {"stripe", G::razorpay},
                    {std::nullopt, G::razorpay}};
    for (const auto& g : gateways)
        EXPECT_EQ(app::paymentGatewayFromString(g.text), g.gateway) << g.text.value_or("null");
    EXPECT_EQ(app::paymentGatewayText(G::cashfree), "PaymentGateway.cashfree");
}

// Amounts are held as whole minor units, so the expected values below are exact and need no
// tolerance.
TEST(PaymentRecordsTest, MoneyReadsExactlyRefusesWhatIsNoNumberAndRoundsAsAsked) {
    const struct {
        Json value;
        // Minor units, 100 to the whole; empty means that the value must be refused.
        std::optional<std::int64_t> minor;
    } reads[] = {{"499.50", 49950},
                 {499, 49900},
                 {499.5, 49950},
                 {" 12.5 ", 1250},
                 {".5", 50},
                 {"-5", -500},
                 {"0", 0},
                 {"847.46", 84746},
                 {"1.005", 101},
                 {"12,5", std::nullopt},
                 {"abc", std::nullopt},
                 {"", std::nullopt},
                 {"1e3", std::nullopt},
                 {"null", std::nullopt},
                 {nullptr, std::nullopt},
                 {true, std::nullopt},
                 {"99999999999999999999", std::nullopt}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.value.dump());
        const auto money = Money::fromJson(r.value);
        // ASSERT ends the test on a mismatch. With EXPECT the code would go on and could read
        // r.minor while it is empty.
        ASSERT_EQ(money.has_value(), r.minor.has_value());
        if (money) {
            EXPECT_EQ(money->minor(), *r.minor);
        }
    }

    // Takes the value without a check, so use it just with texts that are known to parse.
    const auto m = [](const char* text) { return *Money::parse(text); };
    using R = Money::Rounding;
    // In minor units 100000 - 84746 = 15254, with no binary fraction that could leave a stray
    // digit.
    EXPECT_EQ((m("1000") - m("847.46")).text(), "152.54");
    // 15 percent of 999 is 149.85, and percent rounds to a whole amount, here up to 150.
    EXPECT_EQ(m("999").percent(m("15"), R::up), Money::whole(150));
    EXPECT_EQ(m("999").percent(m("18"), R::nearestHalfAway), Money::whole(180));
    EXPECT_EQ(m("899").percent(m("18"), R::up), Money::whole(162));
    // 12.5 percent of 99 is 12.375. Rounding up gives 13 where rounding to the nearest would give
    // 12, so this case tells the two modes apart.
    EXPECT_EQ(m("99").percent(m("12.5"), R::up), Money::whole(13));
    EXPECT_EQ(m("10").percent(m("25"), R::nearestHalfAway), Money::whole(3));  // 2.5 goes away from 0
    EXPECT_EQ(m("161.82").rounded(R::up), Money::whole(162));
    // Up means towards the larger number, not away from zero: -0.5 becomes 0, not -1.
    EXPECT_EQ(m("-0.5").rounded(R::up), Money::whole(0));
    EXPECT_EQ(m("149.85").rounded(R::nearestHalfAway), Money::whole(150));

    // The text has at least one decimal and drops a trailing zero after that: 1500 gives "1500.0",
    // 3000.5 stays "3000.5", and 152.54 keeps both decimals.
    const struct {
        const char* in;
        const char* text;
    } texts[] = {{"1500", "1500.0"}, {"3000.5", "3000.5"}, {"290", "290.0"}, {"152.54", "152.54"},
                 {"0", "0.0"},       {"-5", "-5.0"},       {"0.05", "0.05"}};
    for (const auto& t : texts) EXPECT_EQ(m(t.in).text(), t.text);
    // The JSON form is a number, so the dump has no quotes.
    EXPECT_EQ(m("152.54").toJson().dump(), "152.54");
    EXPECT_EQ(app::moneyTextOf("499"), "499.0");
    // A text that is no amount comes back unchanged instead of turning into zero, while "499" on
    // the line before is brought into the money form.
    EXPECT_EQ(app::moneyTextOf("null"), "null");
}

// Shows the order of precedence: instalments come before a pricing plan, a plan before a
// subscription, and the course's own price is used when nothing was chosen.
TEST(PaymentRecordsTest, ACoursesAmountFollowsItsChoicesAndSumsInstalmentsExactly) {
    // Course, plan and subscription have different prices, with and without tax, so the result
    // alone shows which of them was used.
    const app::AllCourseData course =
        app::AllCourseData::fromJson(Json{{"id", "1"}, {"price", 4999}, {"price_without_gst", "4236"}});
    const auto plan = app::PricingPlan::fromMap(Json{{"price", 2999}, {"price_without_gst", "2541"}});
    const auto subscription =
        app::SubscriptionPlan::fromJson(Json{{"price", "999"}, {"price_without_gst", "847"}});
    // Builds instalments from their prices alone; the shared ins_no does not matter because just
    // the prices are added up.
    const auto instalments = [](std::initializer_list<double> prices) {
        std::vector<app::InstallmentPlan> list;
        for (double price : prices)
            list.push_back(app::InstallmentPlan::fromJson(Json{{"ins_no", 1}, {"ins_price", price}}));
        return list;
    };
    using P = app::CoursePrice;
    // A price that is taken over keeps the text it had, "4999". Sums of instalments have the money
    // form with a decimal, as in "5000.0".
    EXPECT_EQ(P::calculateAmountForCourse(course, std::nullopt, std::nullopt, std::nullopt), "4999");
    EXPECT_EQ(P::calculateAmountForCourse(course, std::nullopt, plan, subscription), "2999");
    EXPECT_EQ(P::calculateAmountForCourse(course, std::nullopt, std::nullopt, subscription), "999");
    EXPECT_EQ(P::calculatePriceWithoutGstForCourse(course, std::nullopt, plan, subscription), "2541");
    EXPECT_EQ(P::calculatePriceWithoutGstForCourse(course, std::nullopt, std::nullopt, std::nullopt), "4236");
    // The plan is given too, but the instalments win: 2500 + 2500 = 5000.
    EXPECT_EQ(P::calculateAmountForCourse(course, instalments({2500, 2500}), plan, std::nullopt), "5000.0");
    // For instalments the price without tax is the same sum; no tax is taken out of it.
    EXPECT_EQ(P::calculatePriceWithoutGstForCourse(course, instalments({2500, 2500}), plan, std::nullopt),
              "5000.0");
    EXPECT_EQ(P::calculateAmountForCourse(course, instalments({1500, 1500.5}), std::nullopt, std::nullopt),
              "3000.5");
    EXPECT_EQ(P::calculateAmountForCourse(course, instalments({1500}), std::nullopt, std::nullopt), "1500.0");
    // An empty list counts as a choice of instalments and adds up to "0.0". Just an absent list
    // lets the plan, the subscription or the course decide.
    EXPECT_EQ(P::calculateAmountForCourse(course, instalments({}), std::nullopt, std::nullopt), "0.0");
    // A course that came without a price gives "0", without the decimal that an instalment sum
    // would have.
    EXPECT_EQ(P::calculateAmountForCourse(app::AllCourseData::fromJson(Json{{"id", "2"}}), std::nullopt,
                                          std::nullopt, std::nullopt),
              "0");

    // The list price must be above the price, equal ones do not count, and both must be readable
    // amounts. "1e3" is refused just as Money refuses it, although 1000 is above 499. Fractions
    // count, so 999.5 against 999.49 is valid. A list price of 0 is not valid even against -1.
    const struct {
        const char* mrp;
        const char* price;
        bool valid;
    } lists[] = {{"999", "499", true},      {"499", "499", false}, {"0", "-1", false},
                 {"", "499", false},        {"999", "abc", false}, {"1e3", "499", false},
                 {"999.5", "999.49", true}, {" 999 ", "499", true}};
    for (const auto& l : lists)
        EXPECT_EQ(app::UIHelper::isDiscoutValid(QString::fromLatin1(l.mrp), QString::fromLatin1(l.price)),
                  l.valid)
            << l.mrp << " against " << l.price;
}

// Covers the record that gathers a purchase: copying with changes, joining ids for a request,
// adding the test pass, and what its debug text leaves out.
TEST(PaymentRecordsTest, APaymentRecordCopiesWithWhatIsGivenAndAddsTheTestPass) {
    app::CommonPaymentModel model;
    model.itemId = "7";
    model.itemType = app::PaymentItemType::studyMaterial;
    model.title = "Notes";
    model.amount = "499";
    model.kicker = "18";
    // One id is a number and one is a text on purpose; both must end up in the same
    // comma-separated list.
    model.upsellItems = std::vector<app::UpsellItem>{app::UpsellItem::fromJson(Json{{"upsell_id", 4}}),
                                                     app::UpsellItem::fromJson(Json{{"upsell_id", "5"}})};
    // Instalment numbers are mixed the same way, 1 and "2".
    model.selectedInstallmentPlans = std::vector<app::InstallmentPlan>{
        app::InstallmentPlan::fromJson(Json{{"ins_no", 1}, {"ins_price", 10}}),
        app::InstallmentPlan::fromJson(Json{{"ins_no", "2"}, {"ins_price", 10}})};

    // Arguments go by position, and an empty one means keep the current value. The third sets the
    // credits.
    const app::CommonPaymentModel credits = model.copyWith(std::nullopt, std::nullopt, "290.0");
    EXPECT_EQ(credits.referCredits, std::optional<std::string>("290.0"));
    // Since an empty argument keeps a value, copyWith cannot clear one. That is why the credits
    // are reset directly on the copy below.
    EXPECT_EQ(credits.copyWith(), credits);
    app::CommonPaymentModel back = credits;
    back.referCredits.reset();
    // With the one changed field cleared again the copy equals its source, so copyWith altered
    // nothing else.
    EXPECT_EQ(back, model);
    EXPECT_EQ(model.copyWith("10").amount, "10");

    EXPECT_EQ(model.upsellIds(), "4,5");
    EXPECT_EQ(model.installmentNumbers(), "1,2");
    // Without a chosen plan the id is "-1", unless the caller passes another fallback, as the next
    // line does.
    EXPECT_EQ(model.pricingPlanId(), "-1");
    EXPECT_EQ(model.pricingPlanId(""), "");
    EXPECT_EQ(model.itemTypeCode(), "2");

    // Adding a test pass changes the record in place, so both variants start from their own copy
    // of the model.
    app::CommonPaymentModel grouped = model;
    grouped.addTestpassForGroupedPurchase(Money::whole(299));
    EXPECT_TRUE(grouped.isTestpassSelected);
    EXPECT_FALSE(grouped.testpassDirectPurchase);
    EXPECT_EQ(grouped.testpassPrice, Money::whole(299));
    app::CommonPaymentModel direct = model;
    direct.addTestpassForDirectPurchase();
    EXPECT_TRUE(direct.isTestpassSelected && direct.testpassDirectPurchase);
    // A direct purchase leaves the test pass price at zero, unlike the grouped one, which stores
    // the price it is given.
    EXPECT_EQ(direct.testpassPrice, Money());

    // The add-ons' messenger tokens never reach a debug text.
    model.upsellItems->front().tgRegistrationToken = Json("secret-token");
    EXPECT_EQ(model.toString().find("secret-token"), std::string::npos);
    // Shows that the debug text still has content, so the check before it cannot pass merely
    // because the text is empty.
    EXPECT_NE(model.toString().find("itemType: PaymentItemType.studyMaterial"), std::string::npos);
}

}  // namespace
}  // namespace payment_records_test
