/*
 * Reads the coupons listed under a key, keeping those that parse.
 */
#include "app/models/featured_discounts.h"

#include <QString>

#include "app/models/json_read.h"

namespace app {

std::optional<std::vector<DiscountDataModel>> readFeaturedDiscounts(const nlohmann::ordered_json& object,
                                                                    std::string_view key) {
    const json::Json* value = json::member(object, key);
    if (!value || !value->is_array() || QString::fromStdString(json::textForm(*value)).trimmed().isEmpty())
        return std::nullopt;
    std::vector<DiscountDataModel> coupons;
    for (const json::Json& entry : *value) {
        // The try sits inside the loop so that one bad entry costs only itself: of three entries
        // with a broken second, the first and third are kept.
        try {
            coupons.push_back(DiscountDataModel::fromJson(entry));
        } catch (const std::exception&) {
        }
    }
    // When no entry parses, this is an empty vector and not nullopt.
    return coupons;
}

}  // namespace app
