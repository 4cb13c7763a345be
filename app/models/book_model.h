#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// clang-format off
#define VELMORA_BOOK_MODEL_KEYS(X) \
    X(id, "id") X(title, "title") X(price, "price") \
    X(priceWithoutShipping, "price_without_shipping") X(shippingPrice, "shipping_price") X(priceKicker, "price_kicker") \
    X(category, "category") X(subcategory, "subcategory") X(image, "image") \
    X(link, "link") X(demoPdf, "demo_pdf") X(description, "description") \
    X(sizes, "sizes") X(colors, "colors") X(appCategory, "app_category") \
    X(datetime, "datetime") X(status, "status") X(sortingparam, "sortingparam") \
    X(teacherId, "teacher_id")
// clang-format on

// The book sold with a course: every member kept as received (absent for missing or null) and
// written back unchanged, in the key order above.
struct BookModel {
    using Value = std::optional<nlohmann::ordered_json>;
#define VELMORA_RECORD_MEMBER(field, key) Value field;
    VELMORA_BOOK_MODEL_KEYS(VELMORA_RECORD_MEMBER)
#undef VELMORA_RECORD_MEMBER

    // Fails with JsonReadError only when `map` is not an object.
    static BookModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;

    bool operator==(const BookModel&) const = default;
};

}  // namespace app
