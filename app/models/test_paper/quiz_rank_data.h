#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace app {

// The student's rank among the attempts of a quiz; the numbers may come as text, and the count of
// full scorers, which nothing shows, may be missing (0).
struct QuizRankData {
    std::int64_t rank = 0;
    std::int64_t total = 0;
    std::int64_t fullScorers = 0;

    static QuizRankData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuizRankData&) const = default;
};

// The rank reply; its "message" (a number in practice) is kept as sent, or null: nothing shows it.
struct QuizRankResponse {
    std::int64_t status = 0;
    nlohmann::ordered_json message;
    QuizRankData data;

    static QuizRankResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuizRankResponse&) const = default;
};

}  // namespace app
