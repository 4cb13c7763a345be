#pragma once

#include <memory>

#include "app/screens/home/home_app_bar_button.h"
#include "platform/bloc/subscription.h"

class QLabel;

namespace app {

class NotificationBloc;

// Home's notification button: shown as the configuration's switch says, opening the history,
// with the unread count of the notification state machine in a badge at its top right.
class NotificationButton : public HomeAppBarButton {
    Q_OBJECT

public:
    // `bloc` defaults to the root's; without one there is no badge.
    explicit NotificationButton(std::shared_ptr<NotificationBloc> bloc = nullptr, QWidget* parent = nullptr);

    // Empty below 1, the number up to 99, else "99+".
    static QString badgeText(int count);
    // The badge's text, empty while no badge shows.
    QString badge() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCount(int count);
    void placeBadge();

    std::shared_ptr<NotificationBloc> m_bloc;
    platform::Subscription m_subscription;
    QLabel* m_badge = nullptr;
};

}  // namespace app
