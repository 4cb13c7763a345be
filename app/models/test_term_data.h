#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The instructions of one test. Every key must be there as a text; an empty "terms_url" means the
// test has no instructions page.
struct TestTermData {
    std::string id;
    std::string testId;
    std::string terms;
    std::string termsUrl;

    static TestTermData fromJson(const nlohmann::ordered_json& map);
    // "id", "test_id", "terms", "terms_url".
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestTermData&) const = default;
};

}  // namespace app
