#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace app {

// The student's standing in a test; the values are kept as sent and shown through their text
// form. "highestMarks" is read and dropped, and only "rank" and "total" are written back.
struct RankData {
    nlohmann::ordered_json rank;
    nlohmann::ordered_json total;
    nlohmann::ordered_json percentile;

    static RankData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const RankData&) const = default;
};

// The rank reply; its "message" (a number in practice) is kept as sent, or null: nothing shows it.
struct TestResultRankResponse {
    std::int64_t status = 0;
    nlohmann::ordered_json message;
    RankData data;

    static TestResultRankResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestResultRankResponse&) const = default;
};

}  // namespace app
