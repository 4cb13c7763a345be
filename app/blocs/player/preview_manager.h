#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QString>

namespace app {

// The free-preview budget: 600 seconds of watching per video and course, counted on the device
// and kept in the preferences store under "preview_" + video + "_" + course (or "default").
// The count is a convenience for the student; the server must enforce any real limit. A store
// that cannot be read counts as nothing consumed; a failed write is ignored.
class PreviewManager {
public:
    static constexpr std::int64_t kBudgetSeconds = 600;

    static PreviewManager& instance();

    static QString key(const std::string& videoId, const std::optional<std::string>& courseId);

    std::int64_t getConsumedTime(const std::string& videoId,
                                 const std::optional<std::string>& courseId) const;
    // Stores min(seconds, 600); a negative count is ignored.
    void updateConsumedTime(const std::string& videoId, const std::optional<std::string>& courseId,
                            std::int64_t seconds) const;
    // Adds a positive `delta` (capped like updateConsumedTime); anything else does nothing.
    void incrementConsumedTime(const std::string& videoId, const std::optional<std::string>& courseId,
                               std::int64_t delta) const;
    std::int64_t getRemainingTime(const std::string& videoId,
                                  const std::optional<std::string>& courseId) const;
    bool shouldAllowPlayback(const std::string& videoId, const std::optional<std::string>& courseId) const;

private:
    PreviewManager() = default;
};

}  // namespace app
