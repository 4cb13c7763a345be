/*
 * Joins three database reads into the state of one poll card and sends the student's vote. The
 * constructor queues the load, which reads the poll data, then the earlier answer, and only then
 * asks for the counts. Each counts snapshot leads to rebuild, which merges it with the stored data
 * into a new poll. A vote needs that poll and the known answer, so it is refused until the whole
 * chain has run.
 */
#include "app/blocs/live/community_poll_bloc.h"

#include "app/flavors/app_settings.h"

namespace app {
namespace community_poll_bloc {

// The database keeps a list as a map of its positions ("0", "1", ...); such a map is read back
// as the list it was.
nlohmann::ordered_json asList(const nlohmann::ordered_json& node) {
    // A value that is already a list, or is no container at all, passes through unchanged.
    if (!node.is_object()) return node;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // {"0":"a","1":"b"} becomes ["a","b"]. {"0":"a","2":"b"} has size 2 but no "1", so it is
    // returned as the map it is; an empty map becomes an empty list.
    for (std::size_t i = 0; i < node.size(); ++i) {
        const auto found = node.find(std::to_string(i));
        if (found == node.end()) return node;
        list.push_back(*found);
    }
    return list;
}

}  // namespace community_poll_bloc

CommunityPollBloc::CommunityPollBloc(QString pollId, bool active, FirebaseHelper database)
    : Bloc(CommunityPollState{}),
      m_pollId(std::move(pollId)),
      m_active(active),
      m_database(std::move(database)) {
    // The handlers ignore the emitter they are given: the methods emit through the machine itself,
    // as onCounts must, which runs outside any event.
    on<VoteCommunityPoll>(
        [this](const VoteCommunityPoll& event, Emit) -> QCoro::Task<> { co_await vote(event.optionIndex); });
    on<LoadCommunityPoll>([this](const LoadCommunityPoll&, Emit) -> QCoro::Task<> { co_await start(); });
    // Comes after both registrations, so the event finds its handler.
    add(LoadCommunityPoll{});
}

void CommunityPollBloc::close() {
    // Dropped before the base class closes, because its callback ends in an emit.
    m_countsSubscription.reset();
    Bloc::close();
}

QCoro::Task<> CommunityPollBloc::start() {
    try {
        const platform::DataSnapshot data = co_await m_database.getCommunityPollData(m_pollId);
        // The card can close while the read is pending, so this is checked again after the wait.
        if (isClosed()) co_return;
        if (data.exists()) {
            m_data = data.value();
            // The checks come before the `[]` access, which would add a null entry for a missing
            // key.
            for (const char* list : {"options", "answer"})
                if (m_data->is_object() && m_data->contains(list))
                    (*m_data)[list] = community_poll_bloc::asList((*m_data)[list]);
        }
    } catch (const std::exception&) {
        // Without poll data there is nothing to draw, so neither the answer nor the counts are
        // asked for.
        CommunityPollState next = state();
        next.unavailable = true;
        emit(std::move(next));
        co_return;
    }
    std::optional<std::int64_t> selected;
    try {
        const platform::DataSnapshot answer = co_await m_database.getCommunityPollUserAnswer(m_pollId);
        const nlohmann::ordered_json value = community_poll_bloc::asList(answer.value());
        // Only a leading integer counts as a choice: [2] gives option 2, while an empty list or a
        // text entry leaves the choice unset.
        if (value.is_array() && !value.empty() && value.front().is_number_integer())
            selected = value.front().get<std::int64_t>();
    } catch (const std::exception&) {
        // An answer that cannot be read counts as none.
    }
    if (isClosed()) co_return;
    CommunityPollState next = state();
    // Set even when the read failed, since voting stays blocked while it is false.
    next.answerKnown = true;
    next.selectedOptionIndex = selected;
    emit(std::move(next));
    // Follows the emit because rebuild takes the selected option from the state.
    followCounts();
}

void CommunityPollBloc::followCounts() {
    // The member holds one subscription, so the call made after a vote replaces the earlier one. A
    // database error changes nothing, and the last counts stay.
    m_countsSubscription = m_database.getCommunityPollAnswers(
        m_pollId, m_active, [this](const platform::DataSnapshot& snapshot) { onCounts(snapshot); },
        [](const platform::DatabaseError&) {});
}

void CommunityPollBloc::onCounts(const platform::DataSnapshot& snapshot) {
    // No counts node yet: nobody has voted, and the first vote creates it.
    m_counts = snapshot.exists() ? snapshot.value() : nlohmann::ordered_json::object();
    rebuild();
}

void CommunityPollBloc::rebuild() {
    CommunityPollState next = state();
    // Cleared first, so a merge that is not possible yet or fails leaves no outdated poll in the
    // state.
    next.poll.reset();
    if (m_data && m_counts && m_data->is_object() && m_counts->is_object()) {
        nlohmann::ordered_json merged = *m_data;
        // A key found in both takes its value from the counts; m_data itself stays unmerged for
        // the next snapshot.
        for (const auto& [key, count] : m_counts->items()) merged[key] = count;
        try {
            next.poll = PollData::fromFirebaseData(merged);
            next.poll->selectedOptionIndex = next.selectedOptionIndex;
        } catch (const std::exception&) {
            next.unavailable = true;
        }
    }
    emit(std::move(next));
}

// For user "15" and option 2 the result is one entry, "user_15", whose selectedOptionAnswers is
// [2]: the single choice is stored as a list.
nlohmann::ordered_json CommunityPollBloc::answerRecord(const SignInData& user, const PollData& poll,
                                                       std::int64_t optionIndex, const QString& source) {
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    answer["is_correct"] = poll.isCorrect(optionIndex);
    answer["name"] = user.name;
    answer["selectedOptionAnswers"] = nlohmann::ordered_json::array({optionIndex});
    answer["source"] = source.toStdString();
    return {{"user_" + user.userid, answer}};
}

QCoro::Task<> CommunityPollBloc::vote(std::int64_t optionIndex) {
    const CommunityPollState& current = state();
    // One vote per student: none before the earlier answer is known, none after a choice.
    if (!current.poll || !current.answerKnown || current.selectedOptionIndex || current.voting) co_return;
    // Indexes start at 0: with 4 options, 0 to 3 are accepted and 4 is dropped silently.
    if (optionIndex < 0 || optionIndex >= current.poll->totalOptions) co_return;
    // `current` is a reference to the state, so the poll is copied before the emit below replaces
    // it.
    const PollData poll = *current.poll;
    CommunityPollState next = current;
    // Emitted before the first wait, so a second tap during the request is refused by the check
    // above.
    next.voting = true;
    emit(next);
    try {
        const nlohmann::ordered_json answer = answerRecord(m_database.user(), poll, optionIndex,
                                                           AppSettings::current().communityPollAnswerSource);
        co_await m_database.markCommunityPollVote(
            answer, QString::fromStdString(PollData::optionKey(optionIndex)), m_pollId);
    } catch (const std::exception&) {
        // Starts from the present state rather than `next`, because counts may have arrived during
        // the request.
        CommunityPollState failed = state();
        failed.voting = false;
        failed.error = QString::fromUtf8(kVoteFailed);
        // Lets a listener tell a second failure with the same text from the first.
        ++failed.errorSerial;
        emit(std::move(failed));
        co_return;
    }
    CommunityPollState voted = state();
    voted.voting = false;
    // Removes the message of an earlier failed attempt.
    voted.error.clear();
    voted.selectedOptionIndex = optionIndex;
    emit(std::move(voted));
    // Counts read once are read again, so the results include this vote.
    if (!m_active) followCounts();
    // The poll in the state was built before the vote; this copies the new choice into it, using
    // the counts at hand.
    rebuild();
}

}  // namespace app
