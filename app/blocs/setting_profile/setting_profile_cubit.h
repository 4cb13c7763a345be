#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>
#include <variant>

#include "app/api/network_helper.h"
#include "app/models/user_profile.h"
#include "platform/bloc/cubit.h"

namespace app {

struct SettingProfileLoading {
    bool operator==(const SettingProfileLoading&) const = default;
};
struct SettingProfileLoaded {
    UserProfile profile;
    bool operator==(const SettingProfileLoaded&) const = default;
};
struct SettingProfileFailed {
    QString message;  // the plain sentence of the failure
    bool operator==(const SettingProfileFailed&) const = default;
};
using SettingProfileState = std::variant<SettingProfileLoading, SettingProfileLoaded, SettingProfileFailed>;

// The settings screen's own state machine: the signed-in student's profile as the server has
// it, fetched once per opening of the screen.
class SettingProfileCubit : public platform::Cubit<SettingProfileState> {
public:
    SettingProfileCubit() : Cubit(SettingProfileLoading{}) {}

    // Fetches the profile of the stored session's user. The task holds `self` until it ends, so
    // a screen closed meanwhile drops only the answer.
    static QCoro::Task<> load(std::shared_ptr<SettingProfileCubit> self);

private:
    NetworkHelper m_network;
};

}  // namespace app
