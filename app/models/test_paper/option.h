#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One option of an answer-paper question, with the student's choice.
struct Option {
    nlohmann::ordered_json option;  // the option's text; for a typed answer, the typed text
    std::string optionImage;
    std::int64_t optionNumber = 0;     // its number in the question row, from 1
    nlohmann::ordered_json optionval;  // a typed answer's text, when it was judged right
    bool selected = false;
    // Only for the option a test adds to hold a typed answer; never read nor written.
    bool isTypedAnswer = false;

    static Option fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // Text, picture, number and value kept; the given choice or the old one; never a typed answer.
    Option copyWith(std::optional<bool> selected = std::nullopt) const;
};

}  // namespace app
