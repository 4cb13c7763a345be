#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;
struct UserProfile;

// Fetches the student's profile afresh (it carries the referral code and the credits).
struct LoadReferral {
    bool operator==(const LoadReferral&) const = default;
};

struct ReferralLoading {
    bool operator==(const ReferralLoading&) const = default;
};
struct ReferralLoaded {
    QString referCode;
    std::int64_t credits = 0;
    bool operator==(const ReferralLoaded&) const = default;
};
struct ReferralFailed {
    QString message;  // the plain sentence of the failure
    bool operator==(const ReferralFailed&) const = default;
};
using ReferralState = std::variant<ReferralLoading, ReferralLoaded, ReferralFailed>;

// The referral code and the credits of the refer-and-earn screen, fetched once per opening.
class ReferAndEarnBloc : public platform::Bloc<LoadReferral, ReferralState> {
public:
    // `network` must outlive the state machine.
    explicit ReferAndEarnBloc(NetworkHelper& network);

    // What the screen shows of `profile`: "N/A" and 0 without one; credits that are no whole
    // number count as 0.
    static ReferralLoaded referral(const std::optional<UserProfile>& profile);

private:
    static QCoro::Task<> load(ReferAndEarnBloc* self, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
