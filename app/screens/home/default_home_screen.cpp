#include "app/screens/home/default_home_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "app/base/timer_seam.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/notification/notification_bloc.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/firebase/cloud_session.h"
#include "app/screens/firebase/forced_update.h"
#include "app/firebase/notification_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/debouncer.h"
#include "app/storage/default_config.h"
#include "app/storage/download_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/dashboard/nav_drawer.h"
#include "app/screens/downloads/download_screens.h"
#include "app/screens/home/bottom_nav_screens.h"
#include "app/screens/notification/notification_button.h"
#include "app/screens/home/bottom_nav_tap_rules.h"
#include "app/screens/home/home_app_bar_button.h"
#include "app/screens/home/home_bottom_navigation_bar.h"
#include "app/storage/local_repo.h"
#include "app/ui/after_first_paint.h"
#include "app/ui/drawer_host.h"
#include "app/screens/route_from_data.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/downloader/background_downloader.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

constexpr int kAppBarHeight = 56;
constexpr int kLogoHeight = 50;
constexpr int kActionGap = 10;

}  // namespace

DefaultHomeScreen::DownloadRefresh DefaultHomeScreen::refreshFor(const DownloadMessage& message) {
    if (message.progress <= 14) return DownloadRefresh::reloadListsQuietly;
    return message.status == DownloadMessage::complete ? DownloadRefresh::loadListsAndProgress
                                                       : DownloadRefresh::updateProgress;
}

DefaultHomeScreen::DefaultHomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"DefaultHomeScreen"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"app--DefaultHomeScreen { background: white; }"_qs);
    m_downloadDebouncer = new Debouncer(std::chrono::milliseconds(kDownloadRefreshDelayMs), this);
    connect(this, &DefaultHomeScreen::downloadRefresh, this, [this](DownloadRefresh what) {
        platform::fireAndForget(DownloadScreens::refresh(this, what), u"download list refresh"_qs);
    });

    startHooks();
    pickBottomNavSet();

    buildDrawer();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = buildAppBar();
    column->addWidget(m_appBar);
    m_body = new QStackedWidget(this);
    column->addWidget(m_body, 1);
    const FlavorConfig& flavor = FlavorConfig::instance();
    // Review mode has a background of its own, the regular one while that is unset.
    const bool review = DefaultConfig::inReviewMode();
    const std::uint32_t background =
        review ? flavor.bottomNavReviewBackgroundColor.value_or(flavor.bottomNavBackgroundColor)
               : flavor.bottomNavBackgroundColor;
    m_bar = new HomeBottomNavigationBar(
        m_bottomNavTitles, m_selectedIndex,
        {argb(flavor.bottomNavItemColor), argb(flavor.bottomNavUnselectedItemColor), argb(background)}, this);
    connect(m_bar, &HomeBottomNavigationBar::tapped, this, &DefaultHomeScreen::onItemTapped);
    column->addWidget(m_bar);
    showBody(m_selectedIndex);

    listenForLogout();
    listenForConfiguration();
    afterFirstPaint(this, [this] {
        if (auto notifications = rootMachine<NotificationBloc>()) notifications->add(LoadNotificationCount{});
    });
}

DefaultHomeScreen::~DefaultHomeScreen() {
    DownloadPort::removePortNameMapping(QString::fromLatin1(DownloadPort::kPortName), this);
}

// The session's start-up hooks, in this order; none is awaited, so each runs on while the next
// starts. Only the main topic depends on the guest and test flags in force now.
void DefaultHomeScreen::startHooks() {
    startHook(u"subscribeToMainTopic"_qs, NotificationHelper::subscribeToMainTopic());
    startHook(u"checkLatestVersion"_qs, ForcedUpdate::checkLatestVersion(this));
    startHook(u"checkForGuestUser"_qs, [] { DefaultConfig::checkForGuestUser(); });
    startHook(u"checkForTestUser"_qs, [] { DefaultConfig::checkForTestUser(); });
    startHook(u"bindBackgroundIsolate"_qs, [this] { bindBackgroundIsolate(); });
    startHook(u"firebaseLogin"_qs, CloudSession::firebaseLogin());
    startHook(u"setCrashlyticsUser"_qs, CloudSession::setCrashlyticsUser());
    startHook(u"manageUserLogin"_qs, CloudSession::manageUserLogin(
                                         [home = QPointer<QWidget>(this)] { showSignedInElsewhere(home); }));
}

void DefaultHomeScreen::startHook(const QString& name, QCoro::Task<> task) {
    m_startedHooks.append(name);
    platform::fireAndForget(std::move(task), u"Home start-up: "_qs + name);
}

void DefaultHomeScreen::startHook(const QString& name, const std::function<void()>& step) {
    m_startedHooks.append(name);
    try {
        step();
    } catch (...) {
        platform::reportError(u"Home start-up: "_qs + name, platform::currentExceptionText());
    }
}

void DefaultHomeScreen::bindBackgroundIsolate() {
    const QString name = QString::fromLatin1(DownloadPort::kPortName);
    auto handler = [this](const DownloadMessage& message) { onDownloadMessage(message); };
    // The name may still be held by an earlier home screen: this one takes it over.
    if (!DownloadPort::registerPortWithName(name, this, handler)) {
        DownloadPort::removePortNameMapping(name);
        DownloadPort::registerPortWithName(name, this, handler);
    }
    // Only now is there a port to hear the downloader, and the downloads a former run left
    // unfinished go on.
    if (platform::BackgroundDownloader* downloader = DownloadHelper::downloader()) {
        downloader->registerCallback(&DownloadPort::downloadCallback);
        downloader->resumeInterrupted();
    }
}

void DefaultHomeScreen::onDownloadMessage(const DownloadMessage& message) {
    switch (message.status) {
        case DownloadMessage::complete:
            LocalRepo::markDownloadAsComplete(message.taskId.toStdString());
            break;
        case DownloadMessage::failed:
            showDownloadFailure(message.taskId);
            LocalRepo::markDownloadAsFailed(message.taskId.toStdString());
            break;
        case DownloadMessage::canceled:
        case DownloadMessage::undefined:
            LocalRepo::markDownloadAsFailed(message.taskId.toStdString());
            break;
        default:
            break;
    }
    // Only the last report of a burst refreshes the lists; but a download reports more often than
    // the delay for as long as it runs, so a burst that lasts refreshes once per delay as it goes.
    const DownloadRefresh what = refreshFor(message);
    const std::chrono::milliseconds now = TimerSeam::now();
    if (!m_downloadBurstStart) m_downloadBurstStart = now;
    if (now - *m_downloadBurstStart >= std::chrono::milliseconds(kDownloadRefreshDelayMs)) {
        m_downloadDebouncer->cancel();
        m_downloadBurstStart = now;
        Q_EMIT downloadRefresh(what);
        return;
    }
    platform::fireAndForget(m_downloadDebouncer->call([this, what] {
        m_downloadBurstStart.reset();
        Q_EMIT downloadRefresh(what);
    }),
                            u"download list refresh"_qs);
}

// A failed download is dropped at the next list build: the student learns here what went wrong.
void DefaultHomeScreen::showDownloadFailure(const QString& taskId) {
    platform::BackgroundDownloader* downloader = DownloadHelper::downloader();
    const std::optional<platform::DownloadTask> task = downloader ? downloader->task(taskId) : std::nullopt;
    if (!task) return;
    UIHelper::showMessage(this, u"Could not download "_qs + task->filename + u". "_qs +
                                    (task->error.isEmpty() ? u"The download failed."_qs : task->error));
}

void DefaultHomeScreen::pickBottomNavSet() {
    FlavorConfig& flavor = FlavorConfig::instance();
    const bool review = DefaultConfig::inReviewMode();
    m_selectedIndex = review ? 0 : flavor.bottomNavSelectedIndex;
    if (review && !flavor.bottomNavReview.empty()) {
        m_bottomNavTitles = flavor.bottomNavReview;
    } else {
        // Downloads open as a page of their own, never in the body: the entry leaves the
        // flavor's set for good, so a later home finds it gone already.
        std::erase_if(flavor.bottomNav, &BottomNavScreens::isDownloads);
        m_bottomNavTitles = flavor.bottomNav;
    }
    if (m_selectedIndex < 0 || m_selectedIndex >= static_cast<int>(m_bottomNavTitles.size()))
        m_selectedIndex = 0;
    m_bodies.assign(m_bottomNavTitles.size(), nullptr);
}

QWidget* DefaultHomeScreen::buildAppBar() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    auto* bar = new QWidget(this);
    bar->setObjectName(u"homeAppBar"_qs);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(kAppBarHeight);
    bar->setStyleSheet(
        u"#homeAppBar { background: %1; }"_qs.arg(argb(flavor.homeAppBarColor).name(QColor::HexArgb)));
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(4, 0, 0, 0);
    grid->setSpacing(0);

    m_drawerButton = m_drawerHost->makeOpenButton(bar);
    grid->addWidget(m_drawerButton, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);

    if (!flavor.hideLogoFromAppbar) {
        auto* logo = new QLabel(bar);
        logo->setObjectName(u"toolbarLogo"_qs);
        const QPixmap picture = AssetHelper::pixmap(AssetHelper::toolbarLogo());
        logo->setPixmap(picture.isNull() ? picture
                                         : picture.scaledToHeight(kLogoHeight, Qt::SmoothTransformation));
        grid->addWidget(logo, 0, 1,
                        flavor.dashboardAppLogoInCenter ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The cart button is an empty box in this flavor (no add-to-cart).
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    actions->addStretch();
    actions->addSpacing(kActionGap);
    m_search = HomeAppBarButton::search(bar);
    actions->addWidget(m_search);
    actions->addSpacing(kActionGap);
    m_notification = new NotificationButton(nullptr, bar);
    actions->addWidget(m_notification);
    actions->addSpacing(kActionGap);
    grid->addLayout(actions, 0, 2);
    // Equal side columns keep the logo in the middle of the bar.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return bar;
}

// A widget joins its window's focus chain as it is made, and the page's tiles come with the
// configuration, after the bottom bar: without this they would follow the bar.
bool DefaultHomeScreen::focusNextPrevChild(bool next) {
    QList<QWidget*> stops;
    for (QWidget* part : {m_appBar, m_body->currentWidget(), static_cast<QWidget*>(m_bar)}) {
        if (!part) continue;
        QWidget* w = part;
        do {
            if (part->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
                w->isEnabled() && !w->focusProxy())
                stops.append(w);
            w = w->nextInFocusChain();
        } while (w != part);
    }
    QWidget* focused = QApplication::focusWidget();
    const qsizetype at = stops.indexOf(focused);
    // From the drawer or a widget that is no stop, Qt's own order.
    if (stops.isEmpty() || (at < 0 && focused != this)) return QWidget::focusNextPrevChild(next);
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void DefaultHomeScreen::buildDrawer() { m_drawerHost = new DrawerHost(new NavDrawer, this); }

QWidget* DefaultHomeScreen::drawer() const { return m_drawerHost->drawer(); }

void DefaultHomeScreen::openDrawer() { m_drawerHost->open(); }

void DefaultHomeScreen::closeDrawer() { m_drawerHost->close(); }

bool DefaultHomeScreen::isDrawerOpen() const { return m_drawerHost->isOpen(); }

QStringList DefaultHomeScreen::bottomNavLabels() const {
    QStringList labels;
    for (const BottomNavItem& item : m_bottomNavTitles) labels << item.label;
    return labels;
}

QWidget* DefaultHomeScreen::currentBody() const { return m_body->currentWidget(); }

void DefaultHomeScreen::showBody(int index) {
    if (index < 0 || index >= static_cast<int>(m_bodies.size())) return;
    QWidget*& page = m_bodies[static_cast<std::size_t>(index)];
    if (!page) {
        page = BottomNavScreens::create(m_bottomNavTitles[static_cast<std::size_t>(index)]);
        m_body->addWidget(page);
    }
    m_body->setCurrentWidget(page);
}

void DefaultHomeScreen::onItemTapped(int index) {
    if (index < 0 || index >= static_cast<int>(m_bottomNavTitles.size())) return;
    const BottomNavItem& item = m_bottomNavTitles[static_cast<std::size_t>(index)];
    const FlavorConfig& flavor = FlavorConfig::instance();
    switch (BottomNavTapRules::actionFor(item, flavor)) {
        case BottomNavAction::openWhatsapp:
            UIHelper::openWhatsapp(flavor.whatsappInHelp);
            return;
        case BottomNavAction::pushItemScreen: {
            // A page of its own over home: its app bar leads back.
            ScreenTarget target = BottomNavScreens::targetFor(item.screen);
            if (!target.args.contains(u"showAppBar"_qs)) target.args.insert(u"showAppBar"_qs, true);
            moveTo(this, routeOf(target).make());
            return;
        }
        case BottomNavAction::pushDownloads:
            moveTo(this, routeOf(BottomNavScreens::downloads()).make());
            return;
        case BottomNavAction::pushVideoShorts:
            moveTo(this, routeOf(BottomNavScreens::videoShorts()).make());
            return;
        case BottomNavAction::pushTestPassAttempts:
            moveTo(this, routeOf(BottomNavScreens::testPassAttempts()).make());
            return;
        case BottomNavAction::call:
            UIHelper::openCall(this, flavor.phoneNumber);
            return;
        case BottomNavAction::select:
            m_selectedIndex = index;
            m_bar->setCurrentIndex(index);
            showBody(index);
            return;
    }
}

template <class Machine>
std::shared_ptr<Machine> DefaultHomeScreen::rootMachine() {
    try {
        return platform::BlocProvider::lookup<Machine>(this);
    } catch (const std::logic_error&) {
        // Only a home outside the app's root (a test of its parts) goes without it.
        return nullptr;
    }
}

// A new server configuration may switch the app-bar buttons on or off.
void DefaultHomeScreen::listenForConfiguration() {
    auto bloc = rootMachine<DashboardBloc>();
    if (!bloc) return;
    m_dashboardState = bloc->listen([this](const DashboardState& state) {
        if (!std::holds_alternative<UserConfiguration>(state)) return;
        m_search->refresh();
        m_notification->refresh();
    });
}

void DefaultHomeScreen::listenForLogout() {
    auto bloc = rootMachine<AuthenticationBloc>();
    if (!bloc) return;
    m_authState = bloc->listen([this](const AuthenticationState& state) {
        if (std::holds_alternative<UserLoggedOut>(state)) onUserLoggedOut();
    });
}

void DefaultHomeScreen::showSignedInElsewhere(QWidget* home) {
    QWidget* context = home ? home : platform::Navigator::global();
    if (!context) return;  // no screen to leave (the app is closing)
    UIHelper::showMessage(context, QString::fromLatin1(kLoggedInElsewhere));
    moveTo(context, SessionLifecycle::welcomeScreen(), {.clearRoute = true});
}

// The logout itself opens the welcome screen once the store is clear, whenever it has a route
// stack to do it on; this is for a logout that had none. Home still on its stack means nobody
// has opened the welcome screen for this logout.
void DefaultHomeScreen::onUserLoggedOut() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    const QWidget* route = this;
    while (route && !navigator->contains(route)) route = route->parentWidget();
    if (!route) return;
    moveTo(this, SessionLifecycle::welcomeScreen(), {.clearRoute = true});
}

}  // namespace app
