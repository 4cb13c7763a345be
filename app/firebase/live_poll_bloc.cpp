/*
 * Keeps a poll's view state in step with two database listeners and one vote at a time. Each
 * snapshot replaces the kept copy of its node and runs rebuild(), which merges poll and counters
 * and settles which choice belongs to the poll on show. A vote waits for a permission check and
 * then for the counting write; after that write it is recorded on the device and the state
 * rebuilt. Listeners can run while a vote is waiting and share its members, so vote() works on a
 * copy of the poll. PollWatch is the simpler companion: one listener, one node, one part of its
 * state.
 */
#include "app/firebase/live_poll_bloc.h"

#include <algorithm>
#include <cstdlib>

#include <QDateTime>

#include "app/storage/local_repo.h"
#include "platform/cloud/database_error.h"

namespace app {
namespace live_poll_bloc {

// The database keeps a list as a map of its positions ("0", "1", ...); such a map is read back
// as the list it was.
nlohmann::ordered_json positionsAsList(const nlohmann::ordered_json& node) {
    // Positions are looked up by number, so "10" comes after "9" whatever order the map has. {"0":
    // "A", "1": "B"} becomes ["A", "B"]; {"0": "A", "2": "C"} has two entries but no "1", so it is
    // returned unchanged. An empty object becomes an empty list.
    if (!node.is_object()) return node;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < node.size(); ++i) {
        const auto found = node.find(std::to_string(i));
        if (found == node.end()) return node;
        list.push_back(*found);
    }
    return list;
}

std::optional<PollData> storedVote(const std::string& pollKey) {
    try {
        const std::optional<LocalRepo::Json> stored = LocalRepo::getPollVote(pollKey);
        if (stored) return PollData::fromJson(*stored);
    } catch (const std::exception&) {
        // A record that cannot be read counts as none.
    }
    return std::nullopt;
}

}  // namespace live_poll_bloc

LivePollBloc::LivePollBloc(Options options, FirebaseHelper database)
    : Bloc(LivePollState{}), m_options(std::move(options)), m_database(std::move(database)) {
    on<VoteLivePoll>(
        [this](const VoteLivePoll& event, Emit) -> QCoro::Task<> { co_await vote(event.optionIndex); });
    // Read before listening starts, so that the first rebuild() can already match the kept vote
    // against the poll.
    m_stored = live_poll_bloc::storedVote(m_options.pollKey.toStdString());
    try {
        // Both callbacks capture this. The subscriptions are the last members declared and so the
        // first destroyed, before the data the callbacks write to. A listen error is ignored and
        // leaves the state as it was.
        m_pollSubscription = m_database.getPollForLiveClass(
            m_options.pollKey, [this](const platform::DataSnapshot& snapshot) { onPoll(snapshot); },
            [](const platform::DatabaseError&) {});
        m_countsSubscription = m_database.getPollResponses(
            m_options.pollKey, [this](const platform::DataSnapshot& snapshot) { onCounts(snapshot); },
            [](const platform::DatabaseError&) {});
    } catch (const platform::DatabaseError&) {
        // A class without a usable poll key shows no poll.
        m_pollSubscription.reset();
    }
}

// The listeners go before the base closes, because their callbacks end in an emit.
void LivePollBloc::close() {
    m_pollSubscription.reset();
    m_countsSubscription.reset();
    Bloc::close();
}

std::int64_t LivePollBloc::now() const {
    return m_options.now ? m_options.now() : QDateTime::currentMSecsSinceEpoch();
}

bool LivePollBloc::samePoll(const PollData& a, const PollData& b) {
    return a.totalOptions == b.totalOptions && a.question == b.question && a.options == b.options;
}

void LivePollBloc::onPoll(const platform::DataSnapshot& snapshot) {
    if (!snapshot.exists()) {
        // The poll was taken down: its kept vote goes with it.
        m_pollMap.reset();
        m_stored.reset();
        m_pending.reset();
        LocalRepo::clearPollVote(m_options.pollKey.toStdString());
    } else {
        // Set by poll snapshots only, not by counter changes; vote() later passes this time to
        // markPollVote.
        m_builtAt = now();
        m_pollMap = snapshot.value();
    }
    rebuild();
}

void LivePollBloc::onCounts(const platform::DataSnapshot& snapshot) {
    // Without counters rebuild() shows no poll, even when the poll node itself is there.
    if (snapshot.exists())
        m_counts = snapshot.value();
    else
        m_counts.reset();
    rebuild();
}

void LivePollBloc::rebuild() {
    // Starting from the current state keeps voting, error and errorSerial, so a snapshot that
    // arrives during a vote does not release the poll for another tap.
    LivePollState next = state();
    next.poll.reset();
    next.choice.reset();
    if (m_pollMap && m_counts && m_pollMap->is_object() && m_counts->is_object()) {
        // Merged into a copy: m_pollMap stays as received, ready to be joined with the next
        // counters.
        nlohmann::ordered_json merged = *m_pollMap;
        for (const char* list : {"options", "answer"})
            if (merged.contains(list)) merged[list] = live_poll_bloc::positionsAsList(merged[list]);
        // Counters sit beside the poll's own fields, so {"option_0": 3} adds a key "option_0";
        // where a key exists in both nodes, the counter wins.
        for (const auto& [key, count] : m_counts->items()) merged[key] = count;
        try {
            next.poll = PollData::fromFirebaseData(merged);
        } catch (const std::exception&) {
            next.poll.reset();
        }
    }
    // With no readable poll the kept vote is left alone, since there is nothing to compare it
    // with; it can still match once both nodes are back.
    if (next.poll) {
        if (m_stored && samePoll(*m_stored, *next.poll)) {
            next.choice = m_stored->selectedOptionIndex;
        } else {
            if (m_stored) {
                // Another poll under the same key: it may be answered afresh.
                m_stored.reset();
                LocalRepo::clearPollVote(m_options.pollKey.toStdString());
            }
            next.choice = m_pending;
        }
        m_pending.reset();
        // The choice is held in the state and in the poll itself; both are set here so that they
        // agree.
        next.poll->selectedOptionIndex = next.choice;
    }
    emit(std::move(next));
}

void LivePollBloc::failVote(bool showError) {
    LivePollState failed = state();
    failed.voting = false;
    if (showError) {
        failed.error = QString::fromUtf8(kVoteFailed);
        // The serial makes a repeated failure with the same text a different state, as the
        // comparison of states includes it.
        ++failed.errorSerial;
    }
    emit(std::move(failed));
}

QCoro::Task<> LivePollBloc::vote(std::int64_t optionIndex) {
    const LivePollState& current = state();
    // The first tap holds the poll until it is counted or refused, so no second vote slips in.
    if (!current.poll || current.choice || current.voting) co_return;
    // With totalOptions 4, indexes 0 to 3 pass and 4 is refused.
    if (optionIndex < 0 || optionIndex >= current.poll->totalOptions) co_return;
    // A copy, because snapshots may replace the state during the waits below; the vote is checked
    // and recorded against the poll that was tapped.
    const PollData poll = *current.poll;
    LivePollState next = current;
    next.voting = true;
    next.error.clear();
    // Emitted before the first wait, so a second tap already finds voting set.
    emit(std::move(next));

    bool open = false;
    try {
        // A failed check counts as a closed poll: the tap is released without a message.
        open = co_await m_database.isPollingAllowed(m_options.pollKey);
    } catch (const std::exception&) {
        open = false;
    }
    // The bloc may have been closed during the wait, and then nothing more is emitted.
    if (isClosed()) co_return;
    if (!open) {
        failVote(false);
        co_return;
    }
    bool counted = false;
    try {
        std::optional<FirebaseHelper::PollLeaderBoardEntry> entry;
        // Only a poll with answers can be scored; for others the entry stays empty and just the
        // counter is passed on. User id "42" gives the key "user_42", option 2 the counter
        // "option_2".
        if (!poll.answers.empty()) {
            const SignInData user = m_database.user();
            entry = FirebaseHelper::PollLeaderBoardEntry{"user_" + user.userid, user.name,
                                                         poll.isCorrect(optionIndex)};
        }
        counted = co_await m_database.markPollVote(
            entry, m_builtAt, QString::fromStdString(counterKey(optionIndex)), m_options.pollKey);
    } catch (const std::exception&) {
        counted = false;
    }
    if (isClosed()) co_return;
    if (!counted) {
        failVote(true);
        co_return;
    }
    PollData voted = poll;
    // The whole poll is stored with the choice, not just the index, because samePoll() needs its
    // question and options to recognise it later.
    voted.selectedOptionIndex = optionIndex;
    LocalRepo::recordPollVote(voted.toJson(), m_options.pollKey.toStdString());
    m_stored = voted;
    m_pending = optionIndex;
    LivePollState done = state();
    done.voting = false;
    emit(std::move(done));
    // Copies the state just emitted, so voting stays off while the choice is filled in from
    // m_stored.
    rebuild();
}

// The countdown, the leaderboard switch and the leaderboard.

std::optional<QString> PollWatch::timerText(const nlohmann::json& value) {
    // 125 gives "2 : 5", without a leading zero, and the text " 90 " gives "1 : 30". Division
    // rounds toward zero and the remainder keeps the sign, so -65 would show a second minus
    // without llabs; it gives "-1 : 5".
    std::int64_t seconds = 0;
    if (value.is_number_integer()) {
        seconds = value.get<std::int64_t>();
    } else if (value.is_string()) {
        bool ok = false;
        seconds = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return QString::number(seconds / 60) + u" : "_qs + QString::number(std::llabs(seconds % 60));
}

std::vector<PollLeaderBoardRow> PollWatch::leaderBoardRows(const nlohmann::json& value) {
    std::vector<PollLeaderBoardRow> rows;
    if (!value.is_object()) return rows;
    for (const auto& [key, entry] : value.items()) {
        if (!entry.is_object()) continue;
        const auto score = entry.find("score");
        if (score == entry.end() || !score->is_number_integer()) continue;
        PollLeaderBoardRow row;
        const auto name = entry.find("name");
        // A missing name or time does not drop the row: the name is empty and the time 0, which
        // places it first among equal scores.
        row.name = name != entry.end() && name->is_string() ? QString::fromStdString(name->get<std::string>())
                                                            : QString();
        row.score = score->get<std::int64_t>();
        const auto time = entry.find("time_consumed");
        row.timeConsumed = time != entry.end() && time->is_number_integer() ? time->get<std::int64_t>() : 0;
        rows.push_back(std::move(row));
    }
    // Score and time pairs (1, 30), (0, 5), (1, 12) come out as (1, 12), (1, 30), (0, 5). Being
    // stable, the sort leaves full ties in the order of their keys.
    std::stable_sort(rows.begin(), rows.end(), [](const PollLeaderBoardRow& a, const PollLeaderBoardRow& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.timeConsumed < b.timeConsumed;
    });
    return rows;
}

PollWatch::PollWatch(Kind kind, const QString& pollKey, FirebaseHelper database) : Cubit(PollWatchState{}) {
    const auto onValue = [this, kind](const platform::DataSnapshot& snapshot) {
        // Each event changes only the part of the state that belongs to this kind, plus arrived.
        PollWatchState next = state();
        next.arrived = true;
        switch (kind) {
            case Kind::Timer:
                next.text = snapshot.exists() ? timerText(snapshot.rawValue()) : std::nullopt;
                break;
            case Kind::LeaderBoardSwitch:
                // Only a real boolean true switches it on; the text "true" or the number 1 reads
                // as off.
                next.leaderBoardEnabled = snapshot.rawValue().is_boolean() && snapshot.rawValue().get<bool>();
                break;
            case Kind::LeaderBoard:
                next.rows = leaderBoardRows(snapshot.rawValue());
                break;
        }
        emit(std::move(next));
    };
    const auto onError = [](const platform::DatabaseError&) {};
    // If the key is refused here, the state keeps its initial values with arrived false, so the
    // view draws nothing.
    try {
        switch (kind) {
            case Kind::Timer:
                m_subscription = database.getPollTimer(pollKey, onValue, onError);
                break;
            case Kind::LeaderBoardSwitch:
                m_subscription = database.isPollLeaderBoardEnabled(pollKey, onValue, onError);
                break;
            case Kind::LeaderBoard:
                m_subscription = database.getPollLeaderBoard(pollKey).onValue(onValue, onError);
                break;
        }
    } catch (const platform::DatabaseError&) {
        // No usable poll key: nothing to follow.
    }
}

void PollWatch::close() {
    m_subscription.reset();
    Cubit::close();
}

}  // namespace app
