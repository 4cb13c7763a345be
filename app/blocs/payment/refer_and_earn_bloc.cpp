/*
 * Turns a load request into the referral code and credit count to show. A loading state goes out
 * first, then the profile is awaited, and a loaded or failed state follows.
 */
#include "app/blocs/payment/refer_and_earn_bloc.h"

#include "app/api/network_failure.h"
#include "app/models/user_profile.h"
#include "app/storage/local_repo.h"

namespace app {

ReferAndEarnBloc::ReferAndEarnBloc(NetworkHelper& network) : Bloc(ReferralLoading{}), m_network(network) {
    on<LoadReferral>([this](const LoadReferral&, Emit emit) { return load(this, emit); });
}

ReferralLoaded ReferAndEarnBloc::referral(const std::optional<UserProfile>& profile) {
    if (!profile) return {u"N/A"_qs, 0};
    bool whole = false;
    // Only a whole number survives: "25" gives 25, while "12.5", "abc" and an empty text clear
    // `whole` and count as 0.
    const std::int64_t credits = QString::fromStdString(profile->referCredits).trimmed().toLongLong(&whole);
    return {QString::fromStdString(profile->referCode), whole ? credits : 0};
}

QCoro::Task<> ReferAndEarnBloc::load(ReferAndEarnBloc* self, Emit emit) {
    emit(ReferralLoading{});
    std::optional<UserProfile> profile;
    try {
        profile = co_await LocalRepo::getUserProfileData(self->m_network, true);
    } catch (...) {
        // The emitter can be done by the time the await ends, so it is asked before each late
        // state.
        if (!emit.isDone()) emit(ReferralFailed{NetworkFailure::currentSentence()});
        co_return;
    }
    if (!emit.isDone()) emit(referral(profile));
}

}  // namespace app
