/*
 * Converts one OMR answer to and from JSON, storing its state as a text code. The answer's key
 * table hands the state to a codec, which calls fromCode() on reading and code() on writing.
 * fromCode() searches by code(), so the switch there alone defines the stored values.
 */
#include "app/models/test_omr/test_omr_attempt_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The state is stored as text, so a JSON number 2 is no substitute for "2". Reading "2" gives
// attempted, and writing attempted gives "2" again.
constexpr json::Codec<TestOmrAttemptState> kOmrAttemptStateCodec{
    [](const json::Json& map, std::string_view key) {
        return TestOmrAttemptStates::fromCode(json::requireText(map, key));
    },
    [](const TestOmrAttemptState& state) { return json::Json(TestOmrAttemptStates::code(state)); }};

const json::Fields<TestOmrAttemptModel> kAttemptFields{
    "OMR answer",
    {
        {"questionNo", &TestOmrAttemptModel::questionNo},
        {"optionSelected", &TestOmrAttemptModel::optionSelected},
        {"timeConsumed", &TestOmrAttemptModel::timeConsumed},
        {"state", &TestOmrAttemptModel::state, kOmrAttemptStateCodec},
    }};

}  // namespace

// Codes start at "1" while the enumerators count from 0, so a cast can't replace this switch.
// Stored records depend on these texts.
const char* TestOmrAttemptStates::code(TestOmrAttemptState state) {
    switch (state) {
        case TestOmrAttemptState::unattempted:
            return "1";
        case TestOmrAttemptState::attempted:
            return "2";
        case TestOmrAttemptState::markedForReview:
            return "3";
    }
    return "1";
}

TestOmrAttemptState TestOmrAttemptStates::fromCode(const std::string& code) {
    // A state missing from this list could be written but not read back.
    for (const auto state : {TestOmrAttemptState::unattempted, TestOmrAttemptState::attempted,
                             TestOmrAttemptState::markedForReview})
        if (code == TestOmrAttemptStates::code(state)) return state;
    throw JsonReadError("Unknown value: " + code);
}

std::string TestOmrAttemptStates::toString(TestOmrAttemptState state) {
    switch (state) {
        case TestOmrAttemptState::unattempted:
            return "TestOmrAttemptState.unattempted";
        case TestOmrAttemptState::attempted:
            return "TestOmrAttemptState.attempted";
        case TestOmrAttemptState::markedForReview:
            return "TestOmrAttemptState.markedForReview";
    }
    // Only a value outside the enumerators gets an empty name.
    return {};
}

TestOmrAttemptModel TestOmrAttemptModel::fromJson(const nlohmann::ordered_json& map) {
    return kAttemptFields.read(map);
}
nlohmann::ordered_json TestOmrAttemptModel::toJson() const { return kAttemptFields.write(*this); }

}  // namespace app
