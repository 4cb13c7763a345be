#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include <QString>

#include "app/models/poll_data.h"

namespace app {

// What a community poll card draws once it is open.
struct CommunityPollState {
    // The poll's data could not be read, or is not a poll: nothing is drawn.
    bool unavailable = false;
    // The poll with its counts (all 0 while there is no counts node); absent while the data, the
    // student's answer or the counts are still on their way.
    std::optional<PollData> poll;
    bool answerKnown = false;  // the student's earlier answer has been read
    // The student's choice: from then on the results show and votes are refused.
    std::optional<std::int64_t> selectedOptionIndex;
    bool voting = false;
    // A vote that failed; the options stay open.
    QString error;
    std::uint64_t errorSerial = 0;
    bool operator==(const CommunityPollState&) const = default;
};

struct VoteCommunityPoll {
    std::int64_t optionIndex = 0;
    bool operator==(const VoteCommunityPoll&) const = default;
};

// Added by the machine itself when it is made.
struct LoadCommunityPoll {
    bool operator==(const LoadCommunityPoll&) const = default;
};

using CommunityPollEvent = std::variant<LoadCommunityPoll, VoteCommunityPoll>;

}  // namespace app
