#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/add_doubt_comment_data.h"

namespace app {

// The comments of a doubt; "msg" and "message" are both required.
struct AddDoubtCommentResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<AddDoubtCommentData> data;
    std::string message;

    static AddDoubtCommentResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AddDoubtCommentResponse&) const = default;
};

}  // namespace app
