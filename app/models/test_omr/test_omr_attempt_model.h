#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The state of one OMR answer, stored as its code: "1", "2", "3".
enum class TestOmrAttemptState { unattempted, attempted, markedForReview };

struct TestOmrAttemptStates {
    static const char* code(TestOmrAttemptState state);
    // Fails with JsonReadError "Unknown value: " and the code for any other code.
    static TestOmrAttemptState fromCode(const std::string& code);
    // "TestOmrAttemptState." and the value's name.
    static std::string toString(TestOmrAttemptState state);
};

// One question's answer on the OMR grid.
struct TestOmrAttemptModel {
    std::string questionNo;      // 1-based, decimal
    std::string optionSelected;  // "A", "B", ... or empty
    std::int64_t timeConsumed = 0;
    TestOmrAttemptState state = TestOmrAttemptState::unattempted;

    static TestOmrAttemptModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestOmrAttemptModel&) const = default;
};

}  // namespace app
