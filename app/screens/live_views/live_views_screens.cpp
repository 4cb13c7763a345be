/*
 * Turns each route struct into its widget through overloads of makeScreen, chosen by the route's
 * type. The widgets are created without a parent, so the caller must take ownership. A zoom
 * meeting goes through openRoute instead, because it may start another program and has no widget
 * of its own to return.
 */
#include "app/screens/live_views/community_poll.h"
#include "app/screens/live_views/hand_raise_widgets.h"
#include "app/screens/live_views/live_chats.h"
#include "app/screens/live_views/live_class_redirection_screen.h"
#include "app/screens/live_views/meeting_rooms.h"
#include "app/screens/live_views/poll.h"
#include "app/screens/live_views/telegram.h"
#include "app/screens/live_views/telegram_link_reminder_widget.h"
#include "app/screens/live_views/workshops.h"
#include "app/screens/routes/live_views_routes.h"

namespace app {

QWidget* makeScreen(const PollRoute& route) { return new Poll(route.classKey, route.overlay); }

QWidget* makeScreen(const LiveChatsRoute& route) {
    LiveChats::Params params;
    params.liveModel = route.liveModel;
    // An empty chat key counts as none, so the class's recordingSchedule is used: "" with a
    // schedule of "abc" gives the key "abc".
    if (route.chatKey && !route.chatKey->isEmpty()) params.chatKey = route.chatKey;
    params.overlay = route.overlay;
    if (route.alignment) params.alignment = *route.alignment;
    const QString key =
        params.chatKey.value_or(QString::fromStdString(params.liveModel.recordingSchedule.value_or("")));
    // A class without a chat key has no chat to show.
    if (key.isEmpty()) {
        // The caller still gets a real widget, hidden and with a chat's object name, so it needs
        // no null check.
        auto* none = new QWidget;
        none->setObjectName(u"liveChats"_qs);
        none->hide();
        return none;
    }
    return new LiveChats(std::move(params));
}

QWidget* makeScreen(const LiveClassRedirectionRoute& route) { return new LiveClassRedirectionScreen(route); }

QWidget* makeScreen(const TelegramRoute& route) { return new Telegram(route.courseId, route.type); }

QWidget* makeScreen(const TelegramLinkReminderRoute& route) {
    return new TelegramLinkReminderWidget(route.courseId, route.type);
}

QWidget* makeScreen(const WorkshopRoute& route) { return new WorkshopScreen(route.title); }

QWidget* makeScreen(const CommunityPollRoute& route) { return new CommunityPoll(route.message); }

// These values are used as they stand, in clear, unlike those of ZoomMeetingRoute, which
// openZoomMeeting deciphers first.
QWidget* makeScreen(const ZoomWebViewRoute& route) {
    return new ZoomWebViewScreen(route.meetingId, route.password);
}

void openRoute(QWidget* context, const ZoomMeetingRoute& route) {
    ZoomHelper::openZoomMeeting(context, route.meetingId, route.password);
}

QWidget* makeScreen(const WebinarRoute& route) { return new Webinar(route.url); }

// The starting volume is worked out from the route's video controller before the widget is built.
QWidget* makeScreen(const HandRaiseCallRoute& route) {
    return new HandRaiseCallWidget(route.classKey, {},
                                   HandRaiseCallWidget::videoVolume(route.videoController));
}

QWidget* makeScreen(const HandRaiseRequestRoute& route) {
    return new HandRaiseRequestWidget(route.classKey, {});
}

}  // namespace app
