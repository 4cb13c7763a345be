/*
 * Fetches the stored user's profile and reports it as loading, loaded or failed states.
 */
#include "app/blocs/setting_profile/setting_profile_cubit.h"

#include <stdexcept>

#include "app/api/network_failure.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"

namespace app {

QCoro::Task<> SettingProfileCubit::load(std::shared_ptr<SettingProfileCubit> self) {
    self->emit(SettingProfileLoading{});
    try {
        const std::string userId = LocalRepo::getUserId();
        // Thrown inside the try, so a blank user id sends no request and ends in the failed state
        // like a network error.
        if (QString::fromStdString(userId).trimmed().isEmpty()) throw std::runtime_error("No signed-in user");
        NetworkHelper::Params params = {{"userid", userId}};
        UserProfile profile = co_await self->m_network.getUserProfile(std::move(params));
        self->emit(SettingProfileLoaded{std::move(profile)});
    } catch (...) {
        self->emit(SettingProfileFailed{NetworkFailure::currentSentence()});
    }
}

}  // namespace app
