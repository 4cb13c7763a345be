#pragma once

#include <QString>
#include <Qt>
#include <optional>

#include "app/models/chat_data.h"
#include "app/models/live_video_player_model.h"
#include "app/screens/routes/route.h"

class QObject;

namespace app {

// The poll of the class keyed `classKey`, over the player unless `overlay` is off.
struct PollRoute {
    static constexpr QStringView name = u"Poll";
    QString classKey;
    bool overlay = true;
};
QWidget* makeScreen(const PollRoute& route);

// The chat of a live class, keyed `chatKey` (else the class's recordingSchedule); a class with
// neither has no chat, and a hidden empty widget stands in.
struct LiveChatsRoute {
    static constexpr QStringView name = u"LiveChats";
    LiveVideoPlayerModel liveModel;
    std::optional<QString> chatKey;
    bool overlay = false;
    std::optional<Qt::Alignment> alignment;
};
QWidget* makeScreen(const LiveChatsRoute& route);

// The waiting screen of a live-class link or notification, which hands the class to the live
// video opener.
struct LiveClassRedirectionRoute {
    static constexpr QStringView name = u"LiveClassRedirectionScreen";
    QString id;
    bool isFolderWiseCourse = false;
    QString ytFlag;  // may be empty
    QString courseId;
    bool fromPushNotification = false;
    bool fromNotificationHistory = false;
    // The class's purchase as the server's class details answered it, when they were read.
    QString isPurchased;
    QString freeFlag;
};
QWidget* makeScreen(const LiveClassRedirectionRoute& route);

// The messenger groups of item `courseId` of item type `type`.
struct TelegramRoute {
    static constexpr QStringView name = u"Telegram";
    QString courseId;
    QString type;
};
QWidget* makeScreen(const TelegramRoute& route);

// The same item's banner asking the student to link the messenger.
struct TelegramLinkReminderRoute {
    static constexpr QStringView name = u"TelegramLinkReminderWidget";
    QString courseId;
    QString type;
};
QWidget* makeScreen(const TelegramLinkReminderRoute& route);

struct WorkshopRoute {
    static constexpr QStringView name = u"WorkshopScreen";
    QString title = QStringLiteral("Workshops");
};
QWidget* makeScreen(const WorkshopRoute& route);

// An admin's poll message in a chat.
struct CommunityPollRoute {
    static constexpr QStringView name = u"CommunityPoll";
    ChatData message;
};
QWidget* makeScreen(const CommunityPollRoute& route);

// The meeting room in the program, its number and password in clear.
struct ZoomWebViewRoute {
    static constexpr QStringView name = u"ZoomWebViewScreen";
    QString meetingId;
    QString password;
};
QWidget* makeScreen(const ZoomWebViewRoute& route);

// The outside meeting app for the meeting, its number and password enciphered as the server
// sends them; the room in the program when no app takes the link.
struct ZoomMeetingRoute {
    static constexpr QStringView name = u"ZoomHelper.openZoomMeeting";
    QString meetingId;
    QString password;
};
void openRoute(QWidget* context, const ZoomMeetingRoute& route);

struct WebinarRoute {
    static constexpr QStringView name = u"Webinar";
    QString url;
};
QWidget* makeScreen(const WebinarRoute& route);

// The hand-raise call bar of the class keyed `classKey`; it sets the volume of
// `videoController`, the class video's player, when there is one.
struct HandRaiseCallRoute {
    static constexpr QStringView name = u"HandRaiseCallWidget";
    QString classKey;
    QObject* videoController = nullptr;
};
QWidget* makeScreen(const HandRaiseCallRoute& route);

struct HandRaiseRequestRoute {
    static constexpr QStringView name = u"HandRaiseRequestWidget";
    QString classKey;
};
QWidget* makeScreen(const HandRaiseRequestRoute& route);

}  // namespace app
