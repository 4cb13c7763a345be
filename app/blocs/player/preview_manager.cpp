/*
 * Counts watched preview seconds in the preferences store and derives the remaining time and the
 * playback decision from that one number. Increments read the count, add to it and hand the sum to
 * updateConsumedTime, which applies the cap. The object caches nothing, so each question reads the
 * store again.
 */
#include "app/blocs/player/preview_manager.h"

#include <algorithm>

#include "app/storage/local_repo.h"
#include "platform/prefs/preferences_store.h"

namespace app {

PreviewManager& PreviewManager::instance() {
    static PreviewManager manager;
    return manager;
}

QString PreviewManager::key(const std::string& videoId, const std::optional<std::string>& courseId) {
    // Video 42 without a course is counted under "preview_42_default", apart from the same video
    // inside a course.
    return QString::fromStdString("preview_" + videoId + "_" + courseId.value_or("default"));
}

std::int64_t PreviewManager::getConsumedTime(const std::string& videoId,
                                             const std::optional<std::string>& courseId) const {
    try {
        return LocalRepo::sharedPreferences().getInt(key(videoId, courseId)).value_or(0);
    } catch (const std::exception&) {
        return 0;
    }
}

void PreviewManager::updateConsumedTime(const std::string& videoId,
                                        const std::optional<std::string>& courseId,
                                        std::int64_t seconds) const {
    // Zero passes this check and resets the count, since the value replaces what is stored.
    if (seconds < 0) return;
    try {
        LocalRepo::sharedPreferences().setInt(key(videoId, courseId), std::min(seconds, kBudgetSeconds));
    } catch (const std::exception&) {
    }
}

void PreviewManager::incrementConsumedTime(const std::string& videoId,
                                           const std::optional<std::string>& courseId,
                                           std::int64_t delta) const {
    if (delta <= 0) return;
    // With 590 stored and a delta of 25, the sum 615 is stored as 600; getRemainingTime then gives
    // 0 and shouldAllowPlayback answers false.
    updateConsumedTime(videoId, courseId, getConsumedTime(videoId, courseId) + delta);
}

std::int64_t PreviewManager::getRemainingTime(const std::string& videoId,
                                              const std::optional<std::string>& courseId) const {
    return std::max<std::int64_t>(0, kBudgetSeconds - getConsumedTime(videoId, courseId));
}

bool PreviewManager::shouldAllowPlayback(const std::string& videoId,
                                         const std::optional<std::string>& courseId) const {
    return getConsumedTime(videoId, courseId) < kBudgetSeconds;
}

}  // namespace app
