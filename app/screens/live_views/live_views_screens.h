#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The live class views' entries of the screen registry.
class LiveViewsScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    LiveViewsScreens() = delete;

    // "Poll": "classKey" (the poll key), "overlay" (default true: over the player).
    // "LiveChats": "liveModel", "chatKey" (optional), "overlay".
    // "LiveClassRedirectionScreen": "id", "courseId", "ytFlag", "isFolderWiseCourse",
    // "fromPushNotification", "fromNotificationHistory" (the older names "isFolderWise",
    // "fromNotification" and "fromHistory" are read too), "isPurchased", "freeFlag".
    // "WorkshopScreen": "title". "Telegram": "courseId" (the item id), "type" (its item type).
    // "TelegramLinkReminderWidget": "courseId" (the item id), "type" (its item type).
    // "ZoomWebViewScreen": "meetingId", "password" (both in clear). "Webinar": "url".
    // "HandRaiseCallWidget", "HandRaiseRequestWidget": "classKey" (the class's chat key).
    static void registerInto(QHash<QString, Factory>& table);
    // "ZoomHelper.openZoomMeeting": "meetingId", "password" (both enciphered).
    using Opener = std::function<void(QWidget* context, const QVariantMap& args)>;
    static void registerOpeners(QHash<QString, Opener>& table);
};

}  // namespace app
