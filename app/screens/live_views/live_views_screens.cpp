#include "app/screens/live_views/live_views_screens.h"

#include "app/screens/live_views/community_poll.h"

#include "app/screens/live_views/hand_raise_widgets.h"
#include "app/screens/live_views/live_chats.h"
#include "app/screens/live_views/live_class_redirection_screen.h"
#include "app/screens/live_views/meeting_rooms.h"
#include "app/screens/live_views/poll.h"
#include "app/screens/live_views/telegram.h"
#include "app/screens/live_views/telegram_link_reminder_widget.h"
#include "app/screens/live_views/workshops.h"

namespace app {
namespace live_views_screens {

QWidget* makeLiveChats(const QVariantMap& args) {
    LiveChats::Params params;
    params.liveModel = args.value(u"liveModel"_qs).value<LiveVideoPlayerModel>();
    if (args.contains(u"chatKey"_qs) && !args.value(u"chatKey"_qs).toString().isEmpty())
        params.chatKey = args.value(u"chatKey"_qs).toString();
    params.overlay = args.value(u"overlay"_qs, false).toBool();
    if (args.contains(u"alignment"_qs)) params.alignment = Qt::Alignment(args.value(u"alignment"_qs).toInt());
    const QString key =
        params.chatKey.value_or(QString::fromStdString(params.liveModel.recordingSchedule.value_or("")));
    // A class without a chat key has no chat to show.
    if (key.isEmpty()) {
        auto* none = new QWidget;
        none->setObjectName(u"liveChats"_qs);
        none->hide();
        return none;
    }
    return new LiveChats(std::move(params));
}

}  // namespace live_views_screens

void LiveViewsScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"Poll"_qs, [](const QVariantMap& args) -> QWidget* {
        return new Poll(args.value(u"classKey"_qs).toString(), args.value(u"overlay"_qs, true).toBool());
    });
    table.insert(u"LiveChats"_qs, &live_views_screens::makeLiveChats);
    table.insert(u"LiveClassRedirectionScreen"_qs, &LiveClassRedirectionScreen::fromArgs);
    table.insert(u"Telegram"_qs, [](const QVariantMap& args) -> QWidget* {
        return new Telegram(args.value(u"courseId"_qs).toString(), args.value(u"type"_qs).toString());
    });
    table.insert(u"WorkshopScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        return new WorkshopScreen(args.value(u"title"_qs, u"Workshops"_qs).toString());
    });
    table.insert(u"TelegramLinkReminderWidget"_qs, &TelegramLinkReminderWidget::fromArgs);
    table.insert(u"CommunityPoll"_qs, &CommunityPoll::fromArgs);
    table.insert(u"ZoomWebViewScreen"_qs, &ZoomWebViewScreen::fromArgs);
    table.insert(u"Webinar"_qs, &Webinar::fromArgs);
    table.insert(u"HandRaiseCallWidget"_qs, &HandRaiseCallWidget::fromArgs);
    table.insert(u"HandRaiseRequestWidget"_qs, &HandRaiseRequestWidget::fromArgs);
}

void LiveViewsScreens::registerOpeners(QHash<QString, Opener>& table) {
    table.insert(u"ZoomHelper.openZoomMeeting"_qs, [](QWidget* context, const QVariantMap& args) {
        ZoomHelper::openZoomMeeting(context, args.value(u"meetingId"_qs).toString(),
                                    args.value(u"password"_qs).toString());
    });
}

}  // namespace app
