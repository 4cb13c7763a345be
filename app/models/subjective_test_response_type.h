#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// How a subjective test is answered.
enum class SubjectiveTestResponseType { pdf, text, qna };

struct SubjectiveTestResponseTypes {
    // The value whose code equals the value's text form lower-cased; none for an absent value or
    // another text.
    static std::optional<SubjectiveTestResponseType> fromJson(const nlohmann::ordered_json& value);
    static const char* code(SubjectiveTestResponseType type);
    // "SubjectiveTestResponseType." and the value's name.
    static std::string toString(SubjectiveTestResponseType type);
};

}  // namespace app
