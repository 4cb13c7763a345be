#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "app/models/course_record_data.h"

namespace app {

class PlayerRouterHost;

// Opens a live class: checks that the student may watch, fetches the class's details, records a
// watch attempt and picks the room, meeting, page, sheet or player by a fixed order of rules.
// Opened from a notification, what it opens replaces the top route (the webinar room excepted).
class LiveVideoHelper {
public:
    LiveVideoHelper() = delete;

    // `card` is the live card as the server sent it ("id", "course_id", "ytFlag", "free_flag",
    // "is_purchased"). A refused or failed open ends in handleExceptions, which fails the call
    // with "Encountered unexpected error" unless it came from a push notification.
    static QCoro::Task<> videoClick(std::shared_ptr<PlayerRouterHost> host, nlohmann::ordered_json card,
                                    bool folderWiseCourse, bool fromNotificationHistory = false,
                                    bool fromPushNotification = false);

    // Back home above a cleared route stack when opened from a push notification; otherwise fails.
    static void handleExceptions(PlayerRouterHost& host, bool fromPushNotification);

private:
    static void chooseLivePlayer(PlayerRouterHost& host, const nlohmann::ordered_json& card,
                                 const CourseRecordData& details, bool folderWiseCourse,
                                 bool fromNotificationHistory, bool fromPushNotification);
};

}  // namespace app
