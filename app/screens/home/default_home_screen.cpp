#include "app/screens/home/default_home_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/firebase/cloud_session.h"
#include "app/screens/firebase/forced_update.h"
#include "app/firebase/notification_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/debouncer.h"
#include "app/storage/default_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/home/bottom_nav_screens.h"
#include "app/screens/home/bottom_nav_tap_rules.h"
#include "app/screens/home/home_app_bar_button.h"
#include "app/screens/home/home_bottom_navigation_bar.h"
#include "app/screens/screen_registry.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

constexpr int kAppBarHeight = 56;
constexpr int kLogoHeight = 50;
constexpr int kDrawerIconSize = 25;
constexpr int kActionGap = 10;
constexpr int kDrawerWidth = 304;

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
    downloadDebouncer_ = new Debouncer(std::chrono::milliseconds(kDownloadRefreshDelayMs), this);

    startHooks();
    pickBottomNavSet();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    body_ = new QStackedWidget(this);
    column->addWidget(body_, 1);
    const FlavorConfig& flavor = FlavorConfig::instance();
    // Review mode has a background of its own, the regular one while that is unset.
    const bool review = DefaultConfig::inReviewMode();
    const std::uint32_t background = review ? flavor.bottomNavReviewBackgroundColor.value_or(flavor.bottomNavBackgroundColor)
                                            : flavor.bottomNavBackgroundColor;
    bar_ = new HomeBottomNavigationBar(
        bottomNavTitles_, selectedIndex_,
        {argb(flavor.bottomNavItemColor), argb(flavor.bottomNavUnselectedItemColor), argb(background)}, this);
    connect(bar_, &HomeBottomNavigationBar::tapped, this, &DefaultHomeScreen::onItemTapped);
    column->addWidget(bar_);
    buildDrawer();
    showBody(selectedIndex_);

    listenForLogout();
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
    startHook(u"manageUserLogin"_qs, CloudSession::manageUserLogin([home = QPointer<QWidget>(this)] {
                  showSignedInElsewhere(home);
              }));
    // This platform has no background downloader to hand downloadCallback to: downloads fail
    // before anything is enqueued, so the port above only ever hears DownloadPort's callers.
}

void DefaultHomeScreen::startHook(const QString& name, QCoro::Task<> task) {
    startedHooks_.append(name);
    platform::fireAndForget(std::move(task), u"Home start-up: "_qs + name);
}

void DefaultHomeScreen::startHook(const QString& name, const std::function<void()>& step) {
    startedHooks_.append(name);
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
}

void DefaultHomeScreen::onDownloadMessage(const DownloadMessage& message) {
    switch (message.status) {
    case DownloadMessage::complete:
        LocalRepo::markDownloadAsComplete(message.taskId.toStdString());
        break;
    case DownloadMessage::failed:
    case DownloadMessage::canceled:
    case DownloadMessage::undefined:
        LocalRepo::markDownloadAsFailed(message.taskId.toStdString());
        break;
    default:
        break;
    }
    // Only the last report of a burst refreshes the lists.
    const DownloadRefresh what = refreshFor(message);
    platform::fireAndForget(downloadDebouncer_->call([this, what] { Q_EMIT downloadRefresh(what); }),
                            u"download list refresh"_qs);
}

void DefaultHomeScreen::pickBottomNavSet() {
    FlavorConfig& flavor = FlavorConfig::instance();
    const bool review = DefaultConfig::inReviewMode();
    selectedIndex_ = review ? 0 : flavor.bottomNavSelectedIndex;
    if (review && !flavor.bottomNavReview.empty()) {
        bottomNavTitles_ = flavor.bottomNavReview;
    } else {
        // Downloads open as a page of their own, never in the body: the entry leaves the
        // flavor's set for good, so a later home finds it gone already.
        std::erase_if(flavor.bottomNav, &BottomNavScreens::isDownloads);
        bottomNavTitles_ = flavor.bottomNav;
    }
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(bottomNavTitles_.size())) selectedIndex_ = 0;
    bodies_.assign(bottomNavTitles_.size(), nullptr);
}

QWidget* DefaultHomeScreen::buildAppBar() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    auto* bar = new QWidget(this);
    bar->setObjectName(u"homeAppBar"_qs);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(kAppBarHeight);
    bar->setStyleSheet(u"#homeAppBar { background: %1; }"_qs.arg(argb(flavor.homeAppBarColor).name(QColor::HexArgb)));
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(4, 0, 0, 0);
    grid->setSpacing(0);

    drawerButton_ = new QToolButton(bar);
    drawerButton_->setObjectName(u"drawerButton"_qs);
    drawerButton_->setAutoRaise(true);
    drawerButton_->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::flavorPath(u"drawerIcon.png"_qs),
                                                     {kDrawerIconSize, kDrawerIconSize})));
    drawerButton_->setIconSize({kDrawerIconSize, kDrawerIconSize});
    drawerButton_->setStyleSheet(u"QToolButton { padding: 6px; border: none; }"_qs);
    drawerButton_->setCursor(Qt::PointingHandCursor);
    connect(drawerButton_, &QToolButton::clicked, this, &DefaultHomeScreen::openDrawer);
    grid->addWidget(drawerButton_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);

    if (!flavor.hideLogoFromAppbar) {
        auto* logo = new QLabel(bar);
        logo->setObjectName(u"toolbarLogo"_qs);
        const QPixmap picture = AssetHelper::pixmap(AssetHelper::toolbarLogo());
        logo->setPixmap(picture.isNull() ? picture : picture.scaledToHeight(kLogoHeight, Qt::SmoothTransformation));
        grid->addWidget(logo, 0, 1, flavor.dashboardAppLogoInCenter ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The cart button is an empty box in this flavor (no add-to-cart).
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    actions->addStretch();
    actions->addSpacing(kActionGap);
    search_ = HomeAppBarButton::search(bar);
    actions->addWidget(search_);
    actions->addSpacing(kActionGap);
    notification_ = HomeAppBarButton::notification(bar);
    actions->addWidget(notification_);
    actions->addSpacing(kActionGap);
    grid->addLayout(actions, 0, 2);
    // Equal side columns keep the logo in the middle of the bar.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return bar;
}

void DefaultHomeScreen::buildDrawer() {
    scrim_ = new QWidget(this);
    scrim_->setObjectName(u"drawerScrim"_qs);
    scrim_->setAttribute(Qt::WA_StyledBackground);
    scrim_->setStyleSheet(u"#drawerScrim { background: rgba(0, 0, 0, 138); }"_qs);
    scrim_->installEventFilter(this);
    scrim_->hide();
    drawer_ = new QWidget(scrim_);
    drawer_->setObjectName(u"NavDrawer"_qs);
    drawer_->setAttribute(Qt::WA_StyledBackground);
    drawer_->setAttribute(Qt::WA_NoMousePropagation);
    drawer_->setStyleSheet(u"#NavDrawer { background: white; }"
                           u"#NavDrawer QPushButton { text-align: left; padding: 14px 20px; border: none;"
                           u" font-size: 16px; color: #333333; }"
                           u"#NavDrawer QPushButton:hover, #NavDrawer QPushButton:focus { background: #EEEEEE; }"_qs);
    // Until the full drawer comes, its host carries the two ways out of home.
    auto* entries = new QVBoxLayout(drawer_);
    entries->setContentsMargins(0, kAppBarHeight, 0, 0);
    entries->setSpacing(0);
    auto entry = [this, entries](const QString& name, const QString& text, auto onPressed) {
        auto* button = new QPushButton(text, drawer_);
        button->setObjectName(name);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, onPressed] {
            closeDrawer();
            onPressed();
        });
        entries->addWidget(button);
    };
    entry(u"drawerSettings"_qs, u"Settings"_qs, [this] { moveTo(this, ScreenRegistry::create({u"Setting"_qs, {}})); });
    entry(u"drawerLogout"_qs, u"Logout"_qs,
          [this] { platform::fireAndForget(SessionLifecycle::logOut(this), u"logout"_qs); });
    entries->addStretch();
}

void DefaultHomeScreen::placeDrawer() {
    scrim_->setGeometry(rect());
    drawer_->setGeometry(0, 0, std::min(kDrawerWidth, width() * 85 / 100), height());
}

void DefaultHomeScreen::openDrawer() {
    placeDrawer();
    scrim_->raise();
    scrim_->show();
    // Its first entry takes the focus, so the keyboard goes on from there.
    if (auto* first = drawer_->findChild<QPushButton*>()) first->setFocus(Qt::OtherFocusReason);
}

void DefaultHomeScreen::closeDrawer() { scrim_->hide(); }

bool DefaultHomeScreen::isDrawerOpen() const { return scrim_->isVisible(); }

void DefaultHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (scrim_->isVisible()) placeDrawer();
}

bool DefaultHomeScreen::eventFilter(QObject* watched, QEvent* event) {
    // A press beside the drawer closes it.
    if (watched == scrim_ && event->type() == QEvent::MouseButtonPress) {
        closeDrawer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QStringList DefaultHomeScreen::bottomNavLabels() const {
    QStringList labels;
    for (const BottomNavItem& item : bottomNavTitles_) labels << item.label;
    return labels;
}

QWidget* DefaultHomeScreen::currentBody() const { return body_->currentWidget(); }

void DefaultHomeScreen::showBody(int index) {
    if (index < 0 || index >= static_cast<int>(bodies_.size())) return;
    QWidget*& page = bodies_[static_cast<std::size_t>(index)];
    if (!page) {
        page = BottomNavScreens::create(bottomNavTitles_[static_cast<std::size_t>(index)]);
        body_->addWidget(page);
    }
    body_->setCurrentWidget(page);
}

void DefaultHomeScreen::onItemTapped(int index) {
    if (index < 0 || index >= static_cast<int>(bottomNavTitles_.size())) return;
    const BottomNavItem& item = bottomNavTitles_[static_cast<std::size_t>(index)];
    const FlavorConfig& flavor = FlavorConfig::instance();
    switch (BottomNavTapRules::actionFor(item, flavor)) {
    case BottomNavAction::openWhatsapp:
        UIHelper::openWhatsapp(flavor.whatsappInHelp);
        return;
    case BottomNavAction::pushItemScreen:
        moveTo(this, BottomNavScreens::create(item));
        return;
    case BottomNavAction::pushDownloads:
        moveTo(this, ScreenRegistry::create(BottomNavScreens::downloads()));
        return;
    case BottomNavAction::pushVideoShorts:
        moveTo(this, ScreenRegistry::create(BottomNavScreens::videoShorts()));
        return;
    case BottomNavAction::pushTestPassAttempts:
        moveTo(this, ScreenRegistry::create(BottomNavScreens::testPassAttempts()));
        return;
    case BottomNavAction::call:
        UIHelper::openCall(this, flavor.phoneNumber);
        return;
    case BottomNavAction::select:
        selectedIndex_ = index;
        bar_->setCurrentIndex(index);
        showBody(index);
        return;
    }
}

void DefaultHomeScreen::listenForLogout() {
    std::shared_ptr<AuthenticationBloc> bloc;
    try {
        bloc = platform::BlocProvider::lookup<AuthenticationBloc>(this);
    } catch (const std::logic_error&) {
        // Only a home outside the app's root (a test of its parts) has no sign-in state machine.
        return;
    }
    authState_ = bloc->listen([this](const AuthenticationState& state) {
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
