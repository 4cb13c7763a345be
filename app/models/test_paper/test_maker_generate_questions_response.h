#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The reply of a test-maker generation. "data" is kept as sent: the caller reads its
// "questions" and "sections" only once "status" says the generation worked.
struct TestMakerGenerateQuestionsResponse {
    std::int64_t status = 0;
    std::string msg;
    nlohmann::ordered_json data;
    std::string message;

    static TestMakerGenerateQuestionsResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestMakerGenerateQuestionsResponse&) const = default;
};

}  // namespace app
