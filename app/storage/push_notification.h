#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/storage/notification_type.h"

namespace app {

// One received push notification as the notification history keeps it.
struct PushNotification {
    std::optional<std::string> body;
    std::optional<std::string> notificationTitle;
    NotificationType itemtype = NotificationType::course;
    std::optional<std::string> url;
    std::optional<std::string> itemId;
    std::optional<std::string> notificationId;
    std::optional<std::string> image;
    std::optional<std::string> dismissAfter;
    std::optional<std::string> ongoing;
    std::optional<std::string> showBuy;
    // When the app stored it, in milliseconds since the epoch.
    std::optional<std::int64_t> receivedAt;
    std::optional<std::string> roomId;
    std::optional<std::string> courseId;
    std::optional<std::string> isFolderWise;
    std::optional<nlohmann::ordered_json> enableClickTracking;
    bool isRead = false;

    // The map form. Fails with JsonReadError when "itemtype" is missing or not a text, a text
    // member holds another type, "receivedAt" is not an integer or "isRead" not a boolean.
    static PushNotification fromMap(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toMap() const;
    // The JSON text of the map form, as the history stores it.
    static PushNotification fromJson(std::string_view text);
    std::string toJson() const;

    void addTimestamp();
    std::string toString() const;

    bool operator==(const PushNotification&) const = default;
};

}  // namespace app
