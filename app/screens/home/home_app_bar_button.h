#pragma once

#include <QIcon>
#include <QToolButton>

#include "app/config/configuration_model.h"
#include "app/screens/screen_target.h"

namespace app {

// An app-bar button of home that the server configuration switches on: shown only while the
// stored configuration's "sections" switch is "1" and the app is not in review mode; a tap opens
// its screen. The search button is one; NotificationButton adds the unread badge.
class HomeAppBarButton : public QToolButton {
    Q_OBJECT

public:
    using Switch = ConfigText Sections::*;

    HomeAppBarButton(const QIcon& icon, Switch toolbarSwitch, ScreenTarget target, QWidget* parent = nullptr);

    static HomeAppBarButton* search(QWidget* parent = nullptr);

    // Reads the configuration again and shows or hides the button: when home is made, and each
    // time something says the configuration changed. Never on a repaint.
    void refresh();

    // The rule itself: a configuration whose switch is "1", outside review mode.
    static bool isShown(const ConfigurationModel* configuration, Switch toolbarSwitch, bool inReviewMode);

    const ScreenTarget& target() const { return m_target; }

private:
    Switch m_switch;
    ScreenTarget m_target;
};

}  // namespace app
