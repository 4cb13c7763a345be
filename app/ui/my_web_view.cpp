/*
 * Wraps a browser view in a scaffold and steers it through a policy of two callbacks, one deciding
 * where navigation may go and one answering requests for devices. Both may end in a question to
 * the user, asked through a single replaceable hook. The browser view's signals drive the rest:
 * start and finish switch the indicator, and a main-frame failure swaps the page for a failure
 * view whose Retry loads the same address again. The permitted hosts and the question hook are
 * static, so every view in the process shares them.
 */
#include "app/ui/my_web_view.h"

#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/base/logging_helper.h"
#include "app/helpers/url_launcher.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"

#include "platform/embedder/browser_view.h"
#include "platform/embedder/local_pages.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace app {
namespace {

// Unset means the hosts come from the configuration. A list that is set replaces them entirely,
// even when it is empty, and then no host gets a device.
std::optional<QStringList>& hostsOverride() {
    static std::optional<QStringList> hosts;
    return hosts;
}

MyWebView::Confirm& confirmSlot() {
    static MyWebView::Confirm confirm;
    return confirm;
}

// The answer may arrive after this function has returned: open() does not block, so callers must
// not count on a result here. Any result other than Yes, closing the box included, counts as a
// refusal.
void askUser(QWidget* parent, const QString& question, std::function<void(bool)> answer) {
    if (confirmSlot()) {
        confirmSlot()(parent, question, std::move(answer));
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Velmora Classes"), question,
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box,
                     [answer = std::move(answer)](int result) { answer(result == QMessageBox::Yes); });
    box->open();
}

// Any feature that is neither the microphone nor the camera alone is worded as both, so
// requestFeature has to turn Other away before it gets here.
QString featureQuestion(platform::BrowserView::Feature feature, const QString& host) {
    using Feature = platform::BrowserView::Feature;
    const QString what = feature == Feature::Microphone ? u"your microphone"_qs
                         : feature == Feature::Camera   ? u"your camera"_qs
                                                        : u"your camera and microphone"_qs;
    return host + u" wants to use "_qs + what + u". Allow it?"_qs;
}

// Keeps web navigation in the view; other schemes leave the app, some only when the user agrees.
bool acceptNavigation(QWidget* owner, const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // These stay in the view. An empty address passes too, and the scheme was lower-cased above so
    // that the comparisons hold for any spelling.
    if (url.isEmpty() || scheme == u"http"_qs || scheme == u"https"_qs || scheme == u"about"_qs ||
        scheme == u"data"_qs || scheme == u"blob"_qs || platform::LocalPages::isLocal(url))
        return true;
    if (scheme == u"tel"_qs || scheme == u"mailto"_qs) {
        (void)UrlLauncher::launch(url);  // nothing to do when no application takes it
        return false;
    }
    if (!UrlLauncher::isLaunchable(url)) return false;  // local files, other programs' handlers
    askUser(owner, u"Open this link in another application?\n"_qs + url.toDisplayString(), [url](bool yes) {
        if (yes) (void)UrlLauncher::launch(url);
    });
    // The navigation is refused at once, whatever the user chooses later: a Yes opens the link
    // outside, and the page in the view stays where it is.
    return false;
}

// Camera and microphone for the permitted hosts, after asking; nothing else.
void requestFeature(QWidget* owner, const QUrl& origin, platform::BrowserView::Feature feature,
                    std::function<void(bool)> answer) {
    const QString host = origin.host().toLower();
    // An origin without a host can't be matched against the list, so it is refused without a
    // question. The match is on the whole host name: a permitted host doesn't cover its
    // subdomains.
    if (feature == platform::BrowserView::Feature::Other || host.isEmpty() ||
        !MyWebView::permittedHosts().contains(host)) {
        answer(false);
        return;
    }
    askUser(owner, featureQuestion(feature, host), std::move(answer));
}

// A page's address as the log gets it: without its query, which may carry the session's token.
QString addressForLog(const QString& url) {
    return QUrl(url).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

}  // namespace

MyWebView::MyWebView(QString url, bool showAppBar, double horizontalPadding, QWidget* parent,
                     bool roomMessages)
    : QWidget(parent), m_url(std::move(url)) {
    setObjectName(QStringLiteral("MyWebView"));
    dLog(u"MyWebView "_qs + addressForLog(m_url));

    auto* body = new QWidget;
    auto* stack = new QGridLayout(body);
    m_stack = stack;
    const int padding = qRound(horizontalPadding);
    stack->setContentsMargins(padding, 0, padding, 0);
    // The policy's callbacks hold a guarded pointer, so one that runs after this widget is gone
    // passes null as the question's parent instead of a dangling address.
    QPointer<QWidget> owner(this);
    platform::BrowserView::Policy policy;
    policy.acceptNavigation = [owner](const QUrl& url) { return acceptNavigation(owner, url); };
    policy.requestFeature = [owner](const QUrl& origin, platform::BrowserView::Feature feature,
                                    std::function<void(bool)> answer) {
        requestFeature(owner, origin, feature, std::move(answer));
    };
    // Only the scheme, host and port of the address are left as the room's origin. Without
    // roomMessages the policy's origin stays as it was constructed.
    if (roomMessages)
        policy.roomOrigin = QUrl(m_url).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                                 QUrl::RemoveUserInfo);
    m_view = platform::BrowserView::create(std::move(policy), body);
    // The grid cell gets either the browser view or the error label, so the layout below is the
    // same in both cases.
    QWidget* page = m_view;
    if (!m_view) {
        auto* failure =
            new QLabel(u"This page cannot be shown: "_qs + platform::BrowserView::loadError(), body);
        failure->setObjectName(u"webViewError"_qs);
        failure->setWordWrap(true);
        failure->setAlignment(Qt::AlignCenter);
        page = failure;
    }
    m_indicator = new Loading(body);
    m_indicator->hide();
    // Page and indicator share one cell, which lets the indicator float over the page instead of
    // taking room from it.
    stack->addWidget(page, 0, 0);
    stack->addWidget(m_indicator, 0, 0, Qt::AlignCenter);

    m_scaffold = new CustomScaffold({.body = body, .showAppBar = showAppBar, .safeArea = true}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // Without an engine there is nothing to connect or load. Otherwise the signals are connected
    // before load(), so that none of the first load's is missed.
    if (!m_view) return;
    connect(m_view, &platform::BrowserView::loadStarted, this, [this] { setLoading(true); });
    // The success flag is ignored here because failures are shown through mainFrameFailed.
    connect(m_view, &platform::BrowserView::loadFinished, this, [this](bool) { setLoading(false); });
    connect(m_view, &platform::BrowserView::roomMessage, this, &MyWebView::roomMessage);
    connect(m_view, &platform::BrowserView::mainFrameFailed, this, [this](int networkError) {
        dLog(u"MyWebView failed to load "_qs + addressForLog(m_url) + u": "_qs +
             QString::number(networkError));
        showFailure(NetworkFailure::kindOfBrowserError(networkError));
    });
    load();
}

// Needs a browser view: the constructor and the Retry callback both check m_view before calling.
void MyWebView::load() {
    QMap<QByteArray, QByteArray> headers;
    const auto first = getHeaders();
    for (auto it = first.begin(); it != first.end(); ++it)
        headers.insert(it.key().toUtf8(), it.value().toUtf8());
    m_view->load(QUrl(m_url), headers);
}

void MyWebView::showFailure(NetworkFailureKind kind) {
    // A second failure replaces the view of the first, so they don't pile up in the cell.
    if (m_failure) m_failure->deleteLater();
    m_failure = new LoadFailureView(kind, [this] {
        // This runs from within the failure view's own Retry, so the view is deleted later rather
        // than under its running callback. Clearing the pointer makes failureView() return null
        // straight away.
        if (m_failure) m_failure->deleteLater();
        m_failure = nullptr;
        if (m_view) {
            m_view->show();
            load();
        }
    });
    // The page is hidden, not destroyed, so Retry can show the same browser view and load into it
    // again.
    if (m_view) m_view->hide();
    m_stack->addWidget(m_failure, 0, 0);
    m_failure->show();
}

MyWebView::~MyWebView() {
    // Children go after this object's own members: no load signal may reach it half destroyed.
    if (m_view) disconnect(m_view, nullptr, this, nullptr);
}

void MyWebView::setTitle(const QString& title) {
    if (CommonAppBar* bar = m_scaffold->appBar()) bar->setTitle(title);
}

void MyWebView::setLoading(bool loading) {
    // Repeated reports of the same state stop here, so loadingChanged is emitted only on a real
    // change.
    if (m_loading == loading) return;
    m_loading = loading;
    m_indicator->setVisible(loading);
    // A widget added to the cell after the indicator, such as a failure view, would otherwise be
    // stacked above it.
    if (loading) m_indicator->raise();
    Q_EMIT loadingChanged(loading);
}

// The map is empty when no flavor is set up or its remote configuration has no referer value, and
// the request then goes out without that header.
QMap<QString, QString> MyWebView::getHeaders() {
    QMap<QString, QString> headers;
    if (!FlavorConfig::exists()) return headers;
    const auto& config = FlavorConfig::instance().remoteAppConfig;
    if (config && config->basic.PLAYER_REFERAL_CODE && !config->basic.PLAYER_REFERAL_CODE->empty())
        headers.insert(u"Referer"_qs, QString::fromStdString(*config->basic.PLAYER_REFERAL_CODE));
    return headers;
}

void MyWebView::setPermittedHosts(QStringList hosts) {
    // Lower case is needed because requestFeature lower-cases the origin's host before looking it
    // up.
    for (auto& host : hosts) host = host.toLower();
    hostsOverride() = std::move(hosts);
}

QStringList MyWebView::permittedHosts() {
    if (hostsOverride()) return *hostsOverride();
    QStringList hosts;
    if (FlavorConfig::exists()) {
        const auto& config = FlavorConfig::instance();
        for (const QString& address : {config.baseUrlAlias, config.websiteDomainUrl}) {
            // An address that yields no host is skipped, and a host shared by several addresses is
            // listed once.
            const QString host = QUrl(address).host().toLower();
            if (!host.isEmpty() && !hosts.contains(host)) hosts.append(host);
        }
    }
    // The live classes' webinar and meeting rooms, from the settings.
    const QString meetingPage = FlavorConfig::exists() ? FlavorConfig::instance().meetingPageBase
                                                       : AppSettings::current().meetingPageBase;
    for (const QString& address : {AppSettings::current().webinarPlayerBase, meetingPage}) {
        const QString host = QUrl(address).host().toLower();
        if (!host.isEmpty() && !hosts.contains(host)) hosts.append(host);
    }
    return hosts;
}

void MyWebView::setConfirm(Confirm confirm) { confirmSlot() = std::move(confirm); }

}  // namespace app
