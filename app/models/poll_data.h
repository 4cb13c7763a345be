#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One poll with its vote counts: a help chat's community poll or a live class's quick poll.
struct PollData {
    std::int64_t totalOptions = 0;
    std::vector<std::int64_t> answers;  // indices of the correct options
    std::string question;
    std::vector<nlohmann::ordered_json> options;
    std::vector<std::int64_t> votes;  // one count per option, in option order
    std::int64_t totalVotes = 0;
    std::optional<std::int64_t> selectedOptionIndex;
    std::optional<std::string> pollId;
    std::optional<std::string> pollStatus;

    // From the poll's data and its counts in one map. "question" (text), "options" (list) and
    // "totalOptions" (a whole number from 0 to kMaxOptions) are required; "answer" is a list of
    // whole numbers when present. Option i counts "option<i>", else "option_<i>", else 0; a count
    // that is not a whole number fails the read.
    static PollData fromFirebaseData(const nlohmann::ordered_json& map);
    // The local form: "totalOptions", "question", "options", "votes", "totalVotes", "answers",
    // "selectedOptionIndex" (no id or status).
    static PollData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;

    // The key of option i's count in the counts node.
    static std::string optionKey(std::int64_t index) { return "option" + std::to_string(index); }
    bool isCorrect(std::int64_t index) const;
    // Option i's share of the votes, from 0 to 1; 0 when nobody voted or there is no such option.
    double shareOf(std::int64_t index) const;
    // Option i as shown: a text option as it is, any other value as its JSON; empty past the end.
    std::string optionText(std::int64_t index) const;
    bool operator==(const PollData&) const = default;

    static constexpr std::int64_t kMaxOptions = 100;
};

}  // namespace app
