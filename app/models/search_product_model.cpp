/*
 * Maps a store product between JSON and the struct through one large table. Most rows take their
 * rule from the member's type, so a plain string is required and an optional one may be missing.
 * Two local codecs handle values whose JSON type varies, and four rows keep the member's default
 * when the key is absent.
 */
#include "app/models/search_product_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using P = SearchProductModel;

// The text form of any value: a text as it is, anything else as JSON, a missing key as "null".
constexpr json::Codec<std::string> kAnyAsText{[](const json::Json& map, std::string_view key) -> std::string {
                                                  const auto value = json::optValue(map, key);
                                                  // An explicit null ends as the same text as a
                                                  // missing key, since dump() of a null also gives
                                                  // "null". Neither is an empty string, so an
                                                  // emptiness check on isPaid does not detect them.
                                                  if (!value) return "null";
                                                  // A text goes through get() because dump() would add
                                                  // quotation marks: the text "1" and the number 1
                                                  // both become 1. The JSON type is lost on the way,
                                                  // so a number is written back as a text.
                                                  return value->is_string() ? value->get<std::string>()
                                                                            : value->dump();
                                              },
                                              &json::asJson<std::string>};

// Any value as sent; a missing one is the number 0.
constexpr json::Codec<json::Json> kRatingCodec{[](const json::Json& map, std::string_view key) {
                                                   // The value keeps its JSON type, so 4.5 and "4.5"
                                                   // stay different, and a user of avgRating has to
                                                   // check the type before converting it.
                                                   return json::optValue(map, key).value_or(json::Json(0));
                                               },
                                               &json::asJson<json::Json>};

// In writer order; the reader takes each key by name.
const json::Fields<P> kSearchProductFields{
    "search product",
    {
        {"id", &P::id},
        {"title", &P::title},
        {"cost_price", &P::costPrice},
        {"mrp", &P::mrp},
        {"price", &P::price},
        {"price_without_shipping", &P::priceWithoutShipping},
        {"shipping_price", &P::shippingPrice},
        {"price_kicker", &P::priceKicker},
        {"attached_course", &P::attachedCourse},
        {"attached_course_price", &P::attachedCoursePrice},
        {"folder_course", &P::folderCourse},
        {"validity", &P::validity},
        {"category", &P::category},
        {"subcategory", &P::subcategory},
        {"image", &P::image},
        {"link", &P::link},
        {"demo_pdf", &P::demoPdf},
        {"description", &P::description},
        {"sizes", &P::sizes},
        {"colors", &P::colors},
        {"app_category", &P::appCategory},
        {"datetime", &P::datetime},
        {"status", &P::status},
        {"sortingparam", &P::sortingparam},
        {"teacher_id", &P::teacherId},
        {"route_account", &P::routeAccount},
        {"deleted", &P::deleted},
        {"slug", &P::slug},
        {"is_out_of_stock", &P::isOutOfStock},
        {"is_best_seller", &P::isBestSeller},
        {"avg_rating", &P::avgRating, kRatingCodec},
        {"test_pass_compulsory", &P::testPassCompulsory},
        {"is_paid", &P::isPaid, kAnyAsText},
        {"is_combo", &P::isCombo},
        {"enable_rich_snippets", &P::enableRichSnippets},
        {"meta_title", &P::metaTitle, json::keepsDefault},
        {"meta_description", &P::metaDescription, json::keepsDefault},
        {"jsonld_schema", &P::jsonldSchema, json::keepsDefault},
        {"featured_discounts", &P::featuredDiscounts, json::keepsDefault},
        {"terms_and_conditions_pdf", &P::termsAndConditionsPdf},
    }};

}  // namespace

// A missing "price" fails the read, whereas a missing "meta_title" leaves an empty text and a
// missing "featured_discounts" an empty list.
SearchProductModel SearchProductModel::fromJson(const nlohmann::ordered_json& map) {
    return kSearchProductFields.read(map);
}

nlohmann::ordered_json SearchProductModel::toJson() const { return kSearchProductFields.write(*this); }

}  // namespace app
