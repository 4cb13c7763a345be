#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QMetaType>

#include <nlohmann/json.hpp>

#include "app/models/discount_data_model.h"

namespace app {

struct SearchProductModel;

// One store product: a book or another physical item.
struct StoreData {
    using Text = std::optional<std::string>;
    using Value = nlohmann::ordered_json;  // any value as received, null when missing
    std::string id;
    std::string title;
    Text slugifytitle;
    Value price;
    std::string priceWithoutShipping;
    std::string shippingPrice;
    std::string priceKicker;
    std::string category;
    std::string subcategory;
    // One image link, or several joined by ",".
    std::string image;
    std::string link;
    std::string demoPdf;
    std::string description;
    std::string sizes;
    // A JSON array of colours, as text.
    Text colors;
    std::string appCategory;
    QDateTime datetime;
    std::string status;
    std::string teacherId;
    Text disableDiscountCode;
    Text isOutOfStock;
    // The members below hold the text form of what arrived, or nothing (avgRating and isPaid as
    // received).
    Text mrp;
    Value isPaid;
    Text isBestSeller;
    Value avgRating;
    Text testPassCompulsory;
    Text isCombo;
    Text termsAndConditionsPdf;
    Text enableRichSnippets;
    Text metaTitle;
    Text metaDescription;
    Text jsonldSchema;
    std::optional<std::vector<DiscountDataModel>> featuredDiscounts;

    // Fails with JsonReadError on a missing or mistyped required text, a mistyped optional one or a
    // "datetime" that is no date and time.
    static StoreData fromJson(const nlohmann::ordered_json& map);
    // A product of the home screen's search results.
    static StoreData fromSearchProduct(const SearchProductModel& product);
    nlohmann::ordered_json toJson() const;
    bool operator==(const StoreData&) const = default;
};

// The product list.
struct StoreResponse {
    std::int64_t status = 0;
    std::string message;
    std::vector<StoreData> data;

    static StoreResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const StoreResponse&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::StoreData)
