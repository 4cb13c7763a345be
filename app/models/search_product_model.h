#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// One store product in a search reply. Eight texts are required; the rest are optional texts but
// for four members read in their own way (see the table in the source).
struct SearchProductModel {
    using Text = std::optional<std::string>;
    std::string id;
    std::string title;
    Text costPrice;
    std::string mrp;
    std::string price;
    std::string priceWithoutShipping;
    std::string shippingPrice;
    Text priceKicker;
    Text attachedCourse;
    Text attachedCoursePrice;
    Text folderCourse;
    Text validity;
    Text category;
    Text subcategory;
    std::string image;
    Text link;
    Text demoPdf;
    std::string description;
    Text sizes;
    Text colors;
    Text appCategory;
    Text datetime;
    Text status;
    Text sortingparam;
    Text teacherId;
    Text routeAccount;
    Text deleted;
    Text slug;
    Text isOutOfStock;
    Text isBestSeller;
    nlohmann::ordered_json avgRating = 0;  // any value; 0 when absent
    Text testPassCompulsory;
    std::string isPaid = "null";  // the text form of whatever stands there
    Text isCombo;
    Text enableRichSnippets;
    std::string metaTitle;  // empty when absent
    std::string metaDescription;
    std::string jsonldSchema;
    std::vector<nlohmann::ordered_json> featuredDiscounts;
    Text termsAndConditionsPdf;

    static SearchProductModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SearchProductModel&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::SearchProductModel)
