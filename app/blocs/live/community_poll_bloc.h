#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

#include "app/blocs/live/community_poll_state.h"
#include "app/firebase/firebase_helper.h"
#include "platform/bloc/bloc.h"

namespace app {

// One open community poll card of a help chat: the poll's data and the student's answer read
// once, the counts followed while the poll is active (read once otherwise), and one vote.
// Made when the card opens (held by a shared_ptr) and closed when it closes.
class CommunityPollBloc : public platform::Bloc<CommunityPollEvent, CommunityPollState> {
public:
    static constexpr const char* kVoteFailed = "Your vote could not be sent. Please try again.";

    CommunityPollBloc(QString pollId, bool active, FirebaseHelper database = FirebaseHelper());
    void close() override;

    // The student's answer record, keyed "user_<userId>". `source` is the deployment's setting.
    static nlohmann::ordered_json answerRecord(const SignInData& user, const PollData& poll,
                                               std::int64_t optionIndex, const QString& source);

private:
    QCoro::Task<> start();
    QCoro::Task<> vote(std::int64_t optionIndex);
    void followCounts();
    void onCounts(const platform::DataSnapshot& snapshot);
    void rebuild();

    QString m_pollId;
    bool m_active;
    FirebaseHelper m_database;
    std::optional<nlohmann::ordered_json> m_data;
    std::optional<nlohmann::ordered_json> m_counts;
    platform::Subscription m_countsSubscription;
};

}  // namespace app
