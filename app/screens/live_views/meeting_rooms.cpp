/*
 * Opens meetings and webinars, either in an outside program or in an in-app web page.
 * openZoomMeeting deciphers the details, tries the join link and falls back to ZoomWebViewScreen,
 * which builds its page after a first spinner. Webinar loads its page under a cover and closes on
 * the room's first message. Both screens hold a wake lock from construction, and each has a flag
 * that makes its closing steps run once.
 */
#include "app/screens/live_views/meeting_rooms.h"

#include <QStackedLayout>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/blocs/live/webinar_bloc.h"
#include "app/blocs/player/content_fields.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/loading.h"
#include "app/ui/my_web_view.h"
#include "platform/device/wake_lock.h"
#include "platform/ui/navigator.h"

namespace app {
namespace meeting_rooms {

// The display stays awake while a room is shown; a desktop without the service only loses that.
platform::WakeLock* keepAwake(QWidget* owner) {
    // The owner is the lock's parent and so frees it. The failure handler is connected before
    // enable(), so an error raised during that call is logged too.
    auto* lock = new platform::WakeLock(owner);
    QObject::connect(lock, &platform::WakeLock::failed, owner,
                     [](const QString& error) { dLog(u"Failed to enable wakelock: "_qs + error); });
    lock->enable();
    return lock;
}

// `roomMessages`: the page's messages to its own window come out as MyWebView::roomMessage.
QWidget* webPage(const QUrl& url, QWidget* parent, bool roomMessages = false) {
    QWidget* page = screenFor(MyWebViewRoute{.url = url.toString(QUrl::FullyEncoded),
                                             .showAppBar = true,
                                             .horizontalPadding = 0.0,
                                             .roomMessages = roomMessages});
    page->setParent(parent);
    return page;
}

}  // namespace meeting_rooms

// Values are encoded before they enter the query so that their own "&" or "+" cannot be read as
// syntax: the password "a+b&c" becomes pwd=a%2Bb%26c. Setting the query replaces any that the base
// address already had.
QUrl ZoomHelper::joinLink(const QString& base, const QString& meetingNumber, const QString& password) {
    QUrl url(base);
    QUrlQuery query;
    query.addQueryItem(u"confno"_qs, QString::fromLatin1(QUrl::toPercentEncoding(meetingNumber)));
    query.addQueryItem(u"pwd"_qs, QString::fromLatin1(QUrl::toPercentEncoding(password)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

void ZoomHelper::openZoomMeeting(QWidget* context, const QString& meetingId, const QString& password) {
    QString number;
    QString secret;
    // Both values are deciphered before anything is launched, so a failure in either one stops the
    // whole opening with a single message.
    try {
        number = ContentFields::decipher(nlohmann::ordered_json(meetingId.toStdString()));
        secret = ContentFields::decipher(nlohmann::ordered_json(password.toStdString()));
    } catch (const std::exception&) {
        // Details that cannot be deciphered open no meeting.
        UIHelper::showMessage(context, u"The meeting could not be opened."_qs);
        return;
    }
    const QUrl join = joinLink(AppSettings::current().meetingAppJoinLink, number, secret);
    // The link holds the meeting's password: it is handed over, never written anywhere.
    if (UrlLauncher::launch(join)) return;
    // The values passed on are already deciphered, and the web view screen must not decipher them
    // again.
    navigate(context, ZoomWebViewRoute{.meetingId = number, .password = secret});
}

ZoomWebViewScreen::ZoomWebViewScreen(QString meetingNumber, QString password, QWidget* parent)
    : QWidget(parent), m_meetingNumber(std::move(meetingNumber)), m_password(std::move(password)) {
    setObjectName(u"ZoomWebViewScreen"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#ZoomWebViewScreen { background: white; }"_qs);
    m_stack = new QStackedLayout(this);
    auto* waiting = new QWidget(this);
    auto* column = new QVBoxLayout(waiting);
    column->addWidget(new Loading(waiting), 1, Qt::AlignCenter);
    m_stack->addWidget(waiting);
    m_wakeLock = meeting_rooms::keepAwake(this);
    // The name is read after the first frame, so the spinner shows while it is.
    QTimer::singleShot(0, this, [this] { initializeZoomUrl(); });
    // Delayed because the page may not yet sit in its final window during construction. A window
    // that is already full screen is left alone and not remembered, so leaving this page does not
    // undo a state it did not set. The same holds when the page is its own window.
    QTimer::singleShot(0, this, [this] {
        QWidget* shown = window();
        if (m_left || shown == this || shown->isFullScreen()) return;
        m_fullScreenWindow = shown;
        UIHelper::enterFullScreen(this);
    });
}

// Covers the ways of closing that do not pass through routeWillPop; after a back press this call
// finds the work done.
ZoomWebViewScreen::~ZoomWebViewScreen() { leave(); }

void ZoomWebViewScreen::initializeZoomUrl() {
    // Skips the work if the page was left before the timer fired, or if the address is already
    // built, so a second web page is never added to the stack.
    if (m_left || !m_zoomUrl.isEmpty()) return;
    const QString name = QString::fromStdString(LocalRepo::getUserName());
    m_zoomUrl = meetingPageLink(FlavorConfig::instance().meetingPageBase, m_meetingNumber, m_password, name);
    m_page = meeting_rooms::webPage(m_zoomUrl, this);
    m_stack->addWidget(m_page);
    m_stack->setCurrentWidget(m_page);
}

bool ZoomWebViewScreen::routeWillPop() {
    leave();
    return true;
}

// Reached from both routeWillPop and the destructor, so m_left keeps the lock and the full-screen
// state from being released twice. It also stops the delayed start-up steps.
void ZoomWebViewScreen::leave() {
    if (m_left) return;
    m_left = true;
    if (m_wakeLock) m_wakeLock->disable();
    // Later, from the window itself: this page may be going with the window, and a window that
    // is being destroyed must not be shown again.
    if (QWidget* shown = m_fullScreenWindow.data())
        QTimer::singleShot(0, shown, [shown] { UIHelper::exitFullScreen(shown); });
}

Webinar::Webinar(QString url, QWidget* parent) : QWidget(parent), m_url(std::move(url)) {
    setObjectName(u"Webinar"_qs);
    auto* stack = new QStackedLayout(this);
    // StackAll keeps both layers visible, so the web page is shown and can load beneath the cover
    // instead of being hidden by the stack.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_cover = new QWidget(this);
    m_cover->setObjectName(u"webinarCover"_qs);
    m_cover->setAttribute(Qt::WA_StyledBackground);
    m_cover->setStyleSheet(u"#webinarCover { background: white; }"_qs);
    auto* column = new QVBoxLayout(m_cover);
    column->addWidget(new Loading(m_cover), 1, Qt::AlignCenter);
    m_page = meeting_rooms::webPage(QUrl(m_url), this, true);
    stack->addWidget(m_cover);
    stack->addWidget(m_page);
    stack->setCurrentWidget(m_cover);
    m_cover->raise();
    if (auto* web = qobject_cast<MyWebView*>(m_page)) {
        connect(web, &MyWebView::loadingChanged, this, [this](bool loading) {
            if (loading) return;
            // The timer is tied to this widget, so closing the screen within the three seconds
            // cancels it. Later loads start it again, which only hides a cover that is already
            // hidden.
            QTimer::singleShot(kCoverMs, this, [this] { m_cover->hide(); });
        });
        // Only the room page's own messages reach here (its origin, its main frame, to itself).
        connect(web, &MyWebView::roomMessage, this, &Webinar::webinarMessage);
    }
    m_wakeLock = meeting_rooms::keepAwake(this);
}

Webinar::~Webinar() { m_wakeLock->disable(); }

// Asks whether the cover is hidden relative to this screen, so the answer holds even while the
// screen itself is not shown.
bool Webinar::coverShown() const { return m_cover->isVisibleTo(this); }

// An unknown or empty type falls through to the "ended" sentence, so each message gives some text.
QString Webinar::messageFor(const QString& type) {
    if (type == u"webinar-user-left") return u"You have left the webinar."_qs;
    if (type == u"webinar-user-kicked") return u"You have been removed from the webinar."_qs;
    if (type == u"webinar-tab-duplicate") return u"This webinar is already open in another tab."_qs;
    return u"The live session has ended."_qs;
}

void Webinar::webinarMessage(const QVariant& data) {
    if (m_handled) return;
    m_handled = true;
    // Data that is not a map, or a type that is not a string, becomes an empty type: a bare number
    // therefore reports that the session has ended.
    const QVariantMap map = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
    const QVariant type = map.value(u"type"_qs);
    const QString text = messageFor(type.typeId() == QMetaType::QString ? type.toString() : QString());
    if (window() && window() != this && window()->isFullScreen()) UIHelper::exitFullScreen(this);
    UIHelper::showMessage(this, text);
    // Pops only when this screen is on top; otherwise the pop would close whatever route lies
    // above it.
    if (auto* navigator = platform::Navigator::of(this); navigator && navigator->topRoute() == this)
        navigator->pop();
}

}  // namespace app
