#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One question of a question-and-answer subjective test; every value is a text.
struct QNA {
    std::string id;
    std::string subjectiveTestId;
    std::string questionText;  // HTML

    static QNA fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QNA&) const = default;
};

}  // namespace app
