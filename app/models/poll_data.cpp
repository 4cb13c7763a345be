/*
 * Builds polls from two JSON forms and answers questions about them. The database form holds each
 * option's count under its own key, and fromFirebaseData gathers these into the votes list and
 * sums them; the local form stores the list and the total directly. Both paths fill the same
 * struct, on which the lookups by option index work.
 */
#include "app/models/poll_data.h"

#include <algorithm>

#include "app/models/json_fields.h"
#include "app/models/json_scalar_lists.h"

namespace app {
namespace {

// "pollId" and "pollStatus" have no row here, so toJson does not write them.
const json::Fields<PollData> kPollLocalFields{"poll",
                                              {
                                                  {"totalOptions", &PollData::totalOptions},
                                                  {"question", &PollData::question},
                                                  {"options", &PollData::options},
                                                  {"votes", &PollData::votes, json::integerList},
                                                  {"totalVotes", &PollData::totalVotes},
                                                  {"answers", &PollData::answers, json::integerList},
                                                  {"selectedOptionIndex", &PollData::selectedOptionIndex},
                                              }};

// The poll's own keys in the database form; the counts are read by index below.
const json::Fields<PollData> kPollServerFields{
    "poll",
    {
        {"answer", &PollData::answers, json::integerList, json::keepsDefault},
        {"totalOptions", &PollData::totalOptions},
        {"question", &PollData::question},
        {"options", &PollData::options},
        {"pollStatus", &PollData::pollStatus},
        {"pollId", &PollData::pollId},
    }};

}  // namespace

PollData PollData::fromFirebaseData(const nlohmann::ordered_json& map) {
    PollData poll = kPollServerFields.read(map);
    // The range is checked before the count sizes the reserve and bounds the loop: a negative
    // value cast to size_t would become a huge request.
    if (poll.totalOptions < 0 || poll.totalOptions > kMaxOptions)
        throw JsonReadError("\"totalOptions\" is out of range");
    poll.votes.reserve(static_cast<std::size_t>(poll.totalOptions));
    for (std::int64_t i = 0; i < poll.totalOptions; ++i) {
        const std::string plain = optionKey(i);
        const std::string underscored = "option_" + std::to_string(i);
        std::int64_t count = 0;
        // The plain key wins when both spellings are present. With neither, the count stays 0 and
        // is still pushed, so votes[i] keeps belonging to option i.
        if (json::member(map, plain))
            count = json::requireInteger(map, plain);
        else if (json::member(map, underscored))
            count = json::requireInteger(map, underscored);
        poll.votes.push_back(count);
        poll.totalVotes += count;
    }
    return poll;
}

PollData PollData::fromJson(const nlohmann::ordered_json& map) { return kPollLocalFields.read(map); }

nlohmann::ordered_json PollData::toJson() const { return kPollLocalFields.write(*this); }

bool PollData::isCorrect(std::int64_t index) const {
    return std::find(answers.begin(), answers.end(), index) != answers.end();
}

// A fraction from the stored total: votes {3, 1} with totalVotes 4 give 0.75 for index 0. A total
// of zero returns early, which avoids the division.
double PollData::shareOf(std::int64_t index) const {
    if (totalVotes <= 0 || index < 0 || static_cast<std::size_t>(index) >= votes.size()) return 0.0;
    return static_cast<double>(votes[static_cast<std::size_t>(index)]) / static_cast<double>(totalVotes);
}

std::string PollData::optionText(std::int64_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= options.size()) return {};
    const nlohmann::ordered_json& option = options[static_cast<std::size_t>(index)];
    // dump would put quotes around a text, so texts are taken directly; an option sent as the
    // number 42 shows as "42".
    return option.is_string() ? option.get<std::string>() : option.dump();
}

}  // namespace app
