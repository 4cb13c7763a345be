#include "app/storage/push_notification.h"

#include <QDateTime>

#include "app/models/json_read.h"

namespace app {

using json::Json;

PushNotification PushNotification::fromMap(const Json& map) {
    json::requireObjectValue(map, "notification");
    PushNotification n;
    n.body = json::optText(map, "body");
    n.notificationTitle = json::optText(map, "notification_title");
    n.itemtype = notificationTypeFromCode(json::requireText(map, "itemtype"));
    n.url = json::optText(map, "url");
    n.itemId = json::optText(map, "itemId");
    n.notificationId = json::optText(map, "notificationId");
    n.image = json::optText(map, "image");
    n.dismissAfter = json::optText(map, "dismissAfter");
    n.ongoing = json::optText(map, "ongoing");
    n.showBuy = json::optText(map, "showBuy");
    n.receivedAt = json::optInteger(map, "receivedAt");
    n.roomId = json::optText(map, "roomId");
    n.courseId = json::optText(map, "courseId");
    n.isFolderWise = json::optText(map, "is_folder_wise");
    n.enableClickTracking = json::optValue(map, "enable_click_tracking");
    // Absent or null reads as unread.
    n.isRead = json::member(map, "isRead") ? json::requireBool(map, "isRead") : false;
    return n;
}

Json PushNotification::toMap() const {
    Json map = Json::object();
    json::appendMember(map, "body", json::textOrNull(body));
    json::appendMember(map, "notification_title", json::textOrNull(notificationTitle));
    json::appendMember(map, "itemtype", notificationTypeCode(itemtype));
    json::appendMember(map, "url", json::textOrNull(url));
    json::appendMember(map, "itemId", json::textOrNull(itemId));
    json::appendMember(map, "notificationId", json::textOrNull(notificationId));
    json::appendMember(map, "image", json::textOrNull(image));
    json::appendMember(map, "dismissAfter", json::textOrNull(dismissAfter));
    json::appendMember(map, "ongoing", json::textOrNull(ongoing));
    json::appendMember(map, "showBuy", json::textOrNull(showBuy));
    json::appendMember(map, "receivedAt", receivedAt ? Json(*receivedAt) : Json(nullptr));
    json::appendMember(map, "roomId", json::textOrNull(roomId));
    json::appendMember(map, "courseId", json::textOrNull(courseId));
    json::appendMember(map, "is_folder_wise", json::textOrNull(isFolderWise));
    json::appendMember(map, "enable_click_tracking", json::valueOrNull(enableClickTracking));
    json::appendMember(map, "isRead", isRead);
    return map;
}

PushNotification PushNotification::fromJson(std::string_view text) { return fromMap(Json::parse(text)); }

std::string PushNotification::toJson() const {
    return toMap().dump(-1, ' ', false, Json::error_handler_t::replace);
}

void PushNotification::addTimestamp() { receivedAt = QDateTime::currentMSecsSinceEpoch(); }

std::string PushNotification::toString() const {
    const auto text = [](const std::optional<std::string>& value) { return value ? *value : "null"; };
    return "body: " + text(body) + " \n title: " + text(notificationTitle) +
           " \n type: " + notificationTypeText(itemtype) + " \n url: " + text(url) + " \n";
}

}  // namespace app
