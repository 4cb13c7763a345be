#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// A test series the test maker can draw questions from. Every key is a required text.
struct TestMakerTestSeriesData {
    std::string id;
    std::string name;
    std::string logo;

    static TestMakerTestSeriesData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestMakerTestSeriesData&) const = default;
};

// A section of the chosen series; "max_questions" is the number the server holds, as text.
struct TestMakerSectionData {
    std::string sectionId;
    std::string sectionImageLink;
    std::string sectionTitle;
    std::string maxQuestions;

    static TestMakerSectionData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestMakerSectionData&) const = default;
};

// The two list replies of the test maker: every key required and of its type.
struct TestMakerTestSeriesResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<TestMakerTestSeriesData> data;
    std::string message;

    static TestMakerTestSeriesResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestMakerTestSeriesResponse&) const = default;
};

struct TestMakerSectionResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<TestMakerSectionData> data;
    std::string message;

    static TestMakerSectionResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestMakerSectionResponse&) const = default;
};

}  // namespace app
