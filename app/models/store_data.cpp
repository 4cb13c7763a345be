/*
 * Builds store products from two sources, the store's own JSON and a search result, and writes
 * them back as JSON. JSON goes through a field table in both directions, while a search result is
 * copied member by member with fallbacks for what it lacks. The list reply has its own envelope
 * table.
 */
#include "app/models/store_data.h"

#include "app/models/featured_discounts.h"
#include "app/models/json_fields.h"
#include "app/models/search_product_model.h"

namespace app {
namespace {

// Pairs a dedicated reader for the discounts with the general writer for optional values, so only
// reading departs from the usual handling.
constexpr json::Codec<std::optional<std::vector<DiscountDataModel>>> kStoreFeaturedDiscounts{
    &readFeaturedDiscounts, &json::writeOptional<std::vector<DiscountDataModel>>};

using StoreRow = StoreData;
// Entries with optionalTextForm accept values of other types and keep their text form, so an "mrp"
// sent as a number still lands in a text member. Entries without a codec follow their member type:
// "price", "is_paid" and "avg_rating" stay raw JSON, while "title" must be a text.
const json::Fields<StoreRow> kStoreFields{
    "store product",
    {
        {"id", &StoreRow::id},
        {"title", &StoreRow::title},
        {"slugifytitle", &StoreRow::slugifytitle},
        {"price", &StoreRow::price},
        {"price_without_shipping", &StoreRow::priceWithoutShipping},
        {"shipping_price", &StoreRow::shippingPrice},
        {"price_kicker", &StoreRow::priceKicker},
        {"category", &StoreRow::category},
        {"subcategory", &StoreRow::subcategory},
        {"image", &StoreRow::image},
        {"link", &StoreRow::link},
        {"demo_pdf", &StoreRow::demoPdf},
        {"description", &StoreRow::description},
        {"sizes", &StoreRow::sizes},
        {"colors", &StoreRow::colors},
        {"app_category", &StoreRow::appCategory},
        {"datetime", &StoreRow::datetime},
        {"status", &StoreRow::status},
        {"teacher_id", &StoreRow::teacherId},
        {"disable_discount_code", &StoreRow::disableDiscountCode},
        {"is_out_of_stock", &StoreRow::isOutOfStock},
        {"mrp", &StoreRow::mrp, json::optionalTextForm},
        {"is_paid", &StoreRow::isPaid},
        {"is_best_seller", &StoreRow::isBestSeller, json::optionalTextForm},
        {"avg_rating", &StoreRow::avgRating},
        {"test_pass_compulsory", &StoreRow::testPassCompulsory, json::optionalTextForm},
        {"is_combo", &StoreRow::isCombo, json::optionalTextForm},
        {"terms_and_conditions_pdf", &StoreRow::termsAndConditionsPdf, json::optionalTextForm},
        {"enable_rich_snippets", &StoreRow::enableRichSnippets, json::optionalTextForm},
        {"meta_title", &StoreRow::metaTitle, json::optionalTextForm},
        {"meta_description", &StoreRow::metaDescription, json::optionalTextForm},
        {"jsonld_schema", &StoreRow::jsonldSchema, json::optionalTextForm},
        {"featured_discounts", &StoreRow::featuredDiscounts, kStoreFeaturedDiscounts},
    }};

const json::Fields<StoreResponse> kStoreResponseFields =
    json::envelope<StoreResponse, json::Envelope::status, json::Envelope::message, json::Envelope::data>(
        "store products");

}  // namespace

StoreData StoreData::fromJson(const nlohmann::ordered_json& map) { return kStoreFields.read(map); }

// Members that a search result does not supply keep their defaults: the paid flag and rating stay
// JSON null, and the combo, best-seller and discount members stay absent.
StoreData StoreData::fromSearchProduct(const SearchProductModel& product) {
    StoreData store;
    store.id = product.id;
    store.title = product.title;
    // An absent slug becomes the empty text and not an absent value, although the target is
    // optional. The same holds for colors and isOutOfStock below, so testing these for presence
    // tells nothing about the search result.
    store.slugifytitle = product.slug.value_or(std::string());
    store.price = product.price;
    store.priceWithoutShipping = product.priceWithoutShipping;
    store.shippingPrice = product.shippingPrice;
    store.priceKicker = product.priceKicker.value_or(std::string());
    store.category = product.category.value_or(std::string());
    store.subcategory = product.subcategory.value_or(std::string());
    store.image = product.image;
    store.link = product.link.value_or(std::string());
    store.demoPdf = product.demoPdf.value_or(std::string());
    store.description = product.description;
    store.sizes = product.sizes.value_or(std::string());
    store.colors = product.colors.value_or(std::string());
    store.appCategory = product.appCategory.value_or(std::string());
    // A missing date gives a default QDateTime, which is invalid, so missing and unparsable dates
    // meet in the single check below.
    const QDateTime when =
        product.datetime ? json::parseDateTime(QString::fromStdString(*product.datetime)) : QDateTime();
    // The fallback is the moment of conversion, so the store date is valid either way. Converting
    // the same undated product twice can give two different dates, and the results then compare
    // unequal.
    store.datetime = when.isValid() ? when : QDateTime::currentDateTime();
    store.status = product.status.value_or(std::string());
    store.teacherId = product.teacherId.value_or(std::string());
    store.isOutOfStock = product.isOutOfStock.value_or(std::string());
    // Copied as optional, unlike the texts above: an absent mrp stays absent and does not turn
    // into an empty text.
    store.mrp = product.mrp;
    store.termsAndConditionsPdf = product.termsAndConditionsPdf;
    return store;
}

nlohmann::ordered_json StoreData::toJson() const { return kStoreFields.write(*this); }

StoreResponse StoreResponse::fromJson(const nlohmann::ordered_json& map) {
    return kStoreResponseFields.read(map);
}
nlohmann::ordered_json StoreResponse::toJson() const { return kStoreResponseFields.write(*this); }

}  // namespace app
