#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace app {

// The student's rank among the attempts of a quiz.
struct QuizRankData {
    std::int64_t rank = 0;
    std::int64_t total = 0;
    std::int64_t fullScorers = 0;

    static QuizRankData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuizRankData&) const = default;
};

// The rank reply; its "message" is a number, and a text there fails the reply.
struct QuizRankResponse {
    std::int64_t status = 0;
    std::int64_t message = 0;
    QuizRankData data;

    static QuizRankResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuizRankResponse&) const = default;
};

}  // namespace app
