#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/faq_data.h"

namespace app {

// A course's FAQ; an absent list is an empty one.
struct FaqResponse {
    std::optional<std::string> message;
    std::optional<std::int64_t> status;
    std::vector<FaqData> data;

    static FaqResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FaqResponse&) const = default;
};

}  // namespace app
