#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <nlohmann/json.hpp>

#include "app/firebase/firebase_helper.h"
#include "app/models/poll_data.h"
#include "platform/bloc/bloc.h"
#include "platform/bloc/cubit.h"
#include "platform/bloc/subscription.h"

namespace app {

// What a live class's quick poll draws.
struct LivePollState {
    // The poll on show with its counts; absent while there is none (or it cannot be read).
    std::optional<PollData> poll;
    // The student's choice; from then on the results show and taps are refused.
    std::optional<std::int64_t> choice;
    // A tap is being voted: every other tap is refused until it ends.
    bool voting = false;
    // A vote that could not be saved; the options stay open.
    QString error;
    std::uint64_t errorSerial = 0;
    bool operator==(const LivePollState&) const = default;
};

struct VoteLivePoll {
    std::int64_t optionIndex = 0;
    bool operator==(const VoteLivePoll&) const = default;
};

using LivePollEvent = std::variant<VoteLivePoll>;

// One live class's quick poll under its poll key: the poll and its counters followed while the
// view is shown, the student's vote kept on this device, and one vote per poll. A new question
// or other options under the same key drop the kept vote; a change of the counters does not.
class LivePollBloc : public platform::Bloc<LivePollEvent, LivePollState> {
public:
    static constexpr const char* kVoteFailed = "Your vote could not be saved. Try again.";

    struct Options {
        QString pollKey;
        // Milliseconds since the epoch; the wall clock unless a test gives its own.
        std::function<std::int64_t()> now;
    };

    LivePollBloc(Options options, FirebaseHelper database = FirebaseHelper());
    void close() override;

    // The same poll: the same number of options, question and options (counts, correct options
    // and the choice do not count).
    static bool samePoll(const PollData& a, const PollData& b);
    // The counter of option `index` in the counts node.
    static std::string counterKey(std::int64_t index) { return "option_" + std::to_string(index); }

private:
    void onPoll(const platform::DataSnapshot& snapshot);
    void onCounts(const platform::DataSnapshot& snapshot);
    void rebuild();
    QCoro::Task<> vote(std::int64_t optionIndex);
    void failVote(bool showError);
    std::int64_t now() const;

    Options m_options;
    FirebaseHelper m_database;
    std::optional<PollData> m_stored;  // the vote kept on this device
    std::optional<std::int64_t> m_pending;
    std::optional<nlohmann::ordered_json> m_pollMap;
    std::optional<nlohmann::ordered_json> m_counts;
    std::int64_t m_builtAt = 0;
    platform::Subscription m_pollSubscription;
    platform::Subscription m_countsSubscription;
};

// One student's place on a poll's leaderboard.
struct PollLeaderBoardRow {
    QString name;
    std::int64_t score = 0;
    std::int64_t timeConsumed = 0;
    bool operator==(const PollLeaderBoardRow&) const = default;
};

// What a poll's countdown, leaderboard switch or leaderboard shows.
struct PollWatchState {
    bool arrived = false;         // nothing is drawn before the first event
    std::optional<QString> text;  // the countdown ("2 : 5"); absent while hidden
    bool leaderBoardEnabled = false;
    std::vector<PollLeaderBoardRow> rows;  // highest score first, ties by the shorter time
    bool operator==(const PollWatchState&) const = default;
};

// Follows one node of a poll key while its view is shown.
class PollWatch : public platform::Cubit<PollWatchState> {
public:
    enum class Kind { Timer, LeaderBoardSwitch, LeaderBoard };
    PollWatch(Kind kind, const QString& pollKey, FirebaseHelper database = FirebaseHelper());
    void close() override;

    // "remainingTimer" as minutes " : " seconds; absent when it is no whole number of seconds.
    static std::optional<QString> timerText(const nlohmann::json& value);
    // The entries of the leaderboard node, highest score first, ties by "time_consumed"; entries
    // without a whole-number score are left out.
    static std::vector<PollLeaderBoardRow> leaderBoardRows(const nlohmann::json& value);

private:
    platform::Subscription m_subscription;
};

}  // namespace app
