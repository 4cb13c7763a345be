#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// A solved question that matched a photo doubt; every member is a required text.
struct MatchedQuestion {
    std::string question_id;
    std::string ocr_text;
    std::string subject;
    std::string chapter;
    std::string resource_type;

    static MatchedQuestion fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const MatchedQuestion&) const = default;
};

}  // namespace app
