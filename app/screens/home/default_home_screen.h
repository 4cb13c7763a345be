#pragma once

#include <QStringList>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

#include "app/flavors/flavor_config.h"
#include "app/screens/home/download_port.h"
#include "platform/bloc/subscription.h"

class QStackedWidget;
class QToolButton;

namespace app {

class Debouncer;
class DrawerHost;
class HomeAppBarButton;
class HomeBottomNavigationBar;

// The frame of the signed-in app: the app bar (drawer button, logo, search and notification
// buttons), the drawer, the screen of the selected bottom item and the bottom navigation bar.
// When made it starts the session's start-up hooks without waiting for any of them (each
// reports its own failure), binds the download port and picks the bottom-navigation set.
// While it is on the route stack, a logout reported by the sign-in state machine that has not
// opened the welcome screen yet opens it in place of every route.
class DefaultHomeScreen : public QWidget {
    Q_OBJECT

public:
    // What the download lists need after a progress report.
    enum class DownloadRefresh {
        reloadListsQuietly,    // progress 14 or less: the stored lists again, without a loader
        loadListsAndProgress,  // complete past 14: the lists, then the task progress
        updateProgress,        // any other status past 14: the task progress only
    };
    static DownloadRefresh refreshFor(const DownloadMessage& message);

    // Spaces the download-list refreshes of a burst of progress reports.
    static constexpr int kDownloadRefreshDelayMs = 1500;

    // A sign-in on another device has ended the session: says so on `home` (the global
    // navigator's top once home is gone) and opens the welcome screen in place of every route.
    static void showSignedInElsewhere(QWidget* home);
    static constexpr const char* kLoggedInElsewhere = "Your account has been logged into another device";

    explicit DefaultHomeScreen(QWidget* parent = nullptr);
    ~DefaultHomeScreen() override;

    // The start-up hooks by name, in the order they were started.
    const QStringList& startedHooks() const { return m_startedHooks; }

    int selectedIndex() const { return m_selectedIndex; }
    const std::vector<BottomNavItem>& bottomNavTitles() const { return m_bottomNavTitles; }
    QStringList bottomNavLabels() const;
    // The screen shown in the body (made when its item is first selected, then kept).
    QWidget* currentBody() const;

    // Applies the tap rules to the item at `index`.
    void onItemTapped(int index);

    HomeBottomNavigationBar* bottomNavigationBar() const { return m_bar; }
    HomeAppBarButton* searchButton() const { return m_search; }
    HomeAppBarButton* notificationButton() const { return m_notification; }
    QToolButton* drawerButton() const { return m_drawerButton; }
    QWidget* drawer() const;

    void openDrawer();
    void closeDrawer();
    bool isDrawerOpen() const;

protected:
    // Tab goes through home as it reads: the app bar, the page shown, then the bottom bar.
    bool focusNextPrevChild(bool next) override;

Q_SIGNALS:
    // After a burst of download reports, what the download lists should refresh.
    void downloadRefresh(DefaultHomeScreen::DownloadRefresh what);

private:
    void startHooks();
    // Records `name` and lets `task` (started already) run on; its failure is reported.
    void startHook(const QString& name, QCoro::Task<> task);
    void startHook(const QString& name, const std::function<void()>& step);
    void bindBackgroundIsolate();
    void onDownloadMessage(const DownloadMessage& message);
    void showDownloadFailure(const QString& taskId);
    void pickBottomNavSet();
    QWidget* buildAppBar();
    void buildDrawer();
    void showBody(int index);
    void listenForLogout();
    void listenForConfiguration();
    // The root's state machine of that type; null outside the app's root.
    template <class Machine>
    std::shared_ptr<Machine> rootMachine();
    void onUserLoggedOut();

    QStringList m_startedHooks;
    int m_selectedIndex = 0;
    std::vector<BottomNavItem> m_bottomNavTitles;
    std::vector<QWidget*> m_bodies;  // per item; null until first shown
    QWidget* m_appBar = nullptr;
    QStackedWidget* m_body = nullptr;
    HomeBottomNavigationBar* m_bar = nullptr;
    HomeAppBarButton* m_search = nullptr;
    HomeAppBarButton* m_notification = nullptr;
    QToolButton* m_drawerButton = nullptr;
    DrawerHost* m_drawerHost = nullptr;
    Debouncer* m_downloadDebouncer = nullptr;
    // When the reports of the burst under way began to wait for a refresh.
    std::optional<std::chrono::milliseconds> m_downloadBurstStart;
    platform::Subscription m_authState;
    platform::Subscription m_dashboardState;
};

}  // namespace app
