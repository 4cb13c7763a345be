/*
 * Holds the decoded blog reply as plain values: fromJson builds one from a parsed JSON object,
 * toJson goes back, and the defaulted equality compares member by member.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/blog_data.h"

namespace app {

// The blog posts; every member is required.
struct BlogsResponse {
    std::int64_t status = 0;
    std::string message;
    std::vector<BlogData> data;
    std::int64_t total = 0;

    static BlogsResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const BlogsResponse&) const = default;
};

}  // namespace app
