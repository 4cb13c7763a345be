#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/discount_data_model.h"

namespace app {

// The featured coupons of a course or product under `key`: none unless the value is a list whose
// text form is not blank; an entry that does not read is dropped, the others kept in order.
std::optional<std::vector<DiscountDataModel>> readFeaturedDiscounts(const nlohmann::ordered_json& object,
                                                                    std::string_view key);

}  // namespace app
