#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/notification/notification_state.h"
#include "platform/bloc/subscription.h"

class QStackedLayout;

namespace app {

class LazyListView;
class NotificationBloc;

// The received push messages, newest first. Opening it loads the list, which marks every
// message read; the list stays on screen while that happens.
class NotificationHistoryScreen : public QWidget {
    Q_OBJECT

public:
    // `bloc` defaults to the root's.
    explicit NotificationHistoryScreen(std::shared_ptr<NotificationBloc> bloc = nullptr,
                                       QWidget* parent = nullptr);

    // The tile of one message for the build's flavor.
    static QWidget* getNotificationCard(const PushNotification& notification, const QString& userName);
    // Shows `notification` in a card made by getNotificationCard; false when the card cannot take it
    // (another shape), and a new card is made.
    static bool bindNotificationCard(QWidget* card, const PushNotification& notification,
                                     const QString& userName);

    // What the body shows now: its list (null otherwise) or its view's object name.
    LazyListView* list() const { return m_list; }
    QWidget* bodyView() const { return m_view; }

    static constexpr const char* kNoNotifications = "No notifications";

private:
    void showState(const NotificationState& state);
    void replaceView(QWidget* view);

    std::shared_ptr<NotificationBloc> m_bloc;
    platform::Subscription m_subscription;
    QString m_userName;
    QWidget* m_body = nullptr;
    QWidget* m_view = nullptr;
    LazyListView* m_list = nullptr;
};

}  // namespace app
