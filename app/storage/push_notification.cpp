/*
 * Converts a push notification to and from JSON through one table that ties each JSON key to a
 * member, so reading and writing cannot drift apart. The text form is a thin layer over the map
 * form.
 */
#include "app/storage/push_notification.h"

#include <QDateTime>

#include "app/models/json_fields.h"

namespace app {

using json::Json;

namespace {

// The kind is kept as the sender's code, not as the enum's number, so reordering the enum leaves
// stored notifications readable.
constexpr json::Codec<NotificationType> kNotificationTypeCodec{
    [](const Json& map, std::string_view key) {
        return notificationTypeFromCode(json::requireText(map, key));
    },
    [](const NotificationType& type) { return Json(notificationTypeCode(type)); }};

// A new member needs a row here, or it is lost when a notification is written and read back. The
// key spellings are the stored format: renaming one makes older entries lose that value.
const json::Fields<PushNotification> kPushNotificationFields{
    "notification",
    {
        {"body", &PushNotification::body},
        {"notification_title", &PushNotification::notificationTitle},
        {"itemtype", &PushNotification::itemtype, kNotificationTypeCodec},
        {"url", &PushNotification::url},
        {"itemId", &PushNotification::itemId},
        {"notificationId", &PushNotification::notificationId},
        {"image", &PushNotification::image},
        {"dismissAfter", &PushNotification::dismissAfter},
        {"ongoing", &PushNotification::ongoing},
        {"showBuy", &PushNotification::showBuy},
        {"receivedAt", &PushNotification::receivedAt},
        {"roomId", &PushNotification::roomId},
        {"courseId", &PushNotification::courseId},
        {"is_folder_wise", &PushNotification::isFolderWise},
        {"enable_click_tracking", &PushNotification::enableClickTracking},
        // Absent or null reads as unread.
        {"isRead", &PushNotification::isRead, json::keepsDefault},
    }};

}  // namespace

PushNotification PushNotification::fromMap(const Json& map) { return kPushNotificationFields.read(map); }

Json PushNotification::toMap() const { return kPushNotificationFields.write(*this); }

// Malformed text throws the JSON library's own parse error, before fromMap() can raise its read
// errors.
PushNotification PushNotification::fromJson(std::string_view text) { return fromMap(Json::parse(text)); }

std::string PushNotification::toJson() const {
    // The -1 keeps the text on one line; `replace` puts U+FFFD in place of invalid UTF-8, which
    // would otherwise make dump() throw.
    return toMap().dump(-1, ' ', false, Json::error_handler_t::replace);
}

void PushNotification::addTimestamp() { receivedAt = QDateTime::currentMSecsSinceEpoch(); }

std::string PushNotification::toString() const {
    const auto text = [](const std::optional<std::string>& value) { return value ? *value : "null"; };
    return "body: " + text(body) + " \n title: " + text(notificationTitle) +
           " \n type: " + notificationTypeText(itemtype) + " \n url: " + text(url) + " \n";
}

}  // namespace app
