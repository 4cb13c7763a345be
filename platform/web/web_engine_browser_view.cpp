/*
 * Shows web pages in a widget under the rules of a caller's policy and reports their loading,
 * console lines and messages as signals. The constructor binds a page to a profile and, given a
 * room origin, injects a script that listens to that page. A message then goes from the script
 * over the web channel to the bridge, where the origin is checked again before the signal goes
 * out. Each load() first puts a new interceptor on the page, for its headers and the sub-resource
 * checks. The exported function at the end registers the local scheme before it builds the view.
 */
#include "platform/web/web_engine_browser_view.h"

#include "platform/web/local_page_scheme_handler.h"

#include "platform/embedder/local_pages.h"

#include <QAuthenticator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QNetworkCookie>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>
#include <QWebEngineCookieStore>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace platform {
namespace {

// Anything but capture, such as notifications or location, becomes Other, so the policy is still
// asked about it.
BrowserView::Feature featureOf(QWebEnginePage::Feature feature) {
    switch (feature) {
        case QWebEnginePage::MediaAudioCapture:
            return BrowserView::Feature::Microphone;
        case QWebEnginePage::MediaVideoCapture:
            return BrowserView::Feature::Camera;
        case QWebEnginePage::MediaAudioVideoCapture:
            return BrowserView::Feature::CameraAndMicrophone;
        default:
            return BrowserView::Feature::Other;
    }
}

// Puts the headers on the page's first main-frame request. The browser drops a Referer given as
// an extra header of the load itself, but keeps one set here. Blocks the sub-resources the
// policy refuses.
class FirstRequestHeaders : public QWebEngineUrlRequestInterceptor {
public:
    FirstRequestHeaders(QMap<QByteArray, QByteArray> headers, std::function<bool(const QUrl&)> acceptRequest,
                        QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent),
          m_headers(std::move(headers)),
          m_acceptRequest(std::move(acceptRequest)) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const bool mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
        // The page's own address is left to acceptNavigationRequest. All other requests, documents
        // of inner frames included, are checked here, and an empty function lets them through.
        if (!mainFrame && m_acceptRequest && !m_acceptRequest(info.requestUrl())) {
            info.block(true);
            return;
        }
        // The headers go out once per interceptor: a link followed later in the same page is sent
        // without them, until load() installs a new one.
        if (m_done || !mainFrame) return;
        m_done = true;
        for (auto it = m_headers.begin(); it != m_headers.end(); ++it)
            info.setHttpHeader(it.key(), it.value());
    }

private:
    QMap<QByteArray, QByteArray> m_headers;
    std::function<bool(const QUrl&)> m_acceptRequest;
    bool m_done = false;
};

// The page that turns the engine's questions into calls of the policy. Each function of the policy
// may be empty, and the default then differs: navigation is allowed, while features are denied.
class PolicyPage : public QWebEnginePage {
public:
    PolicyPage(BrowserView::Policy policy, QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent), m_policy(std::move(policy)) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this, &PolicyPage::onPermission);
        // An empty authenticator declines the request, so a site or proxy that wants a password
        // gets none.
        connect(this, &QWebEnginePage::authenticationRequired, this,
                [](const QUrl&, QAuthenticator* authenticator) { *authenticator = QAuthenticator(); });
        connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
                [](const QUrl&, QAuthenticator* authenticator, const QString&) {
                    *authenticator = QAuthenticator();
                });
    }

    std::function<void(const QString&)> onConsoleMessage;
    // A copy for the interceptor, which load() makes anew each time.
    std::function<bool(const QUrl&)> acceptRequest() const { return m_policy.acceptRequest; }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (onConsoleMessage) onConsoleMessage(message);
    }
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // A local page talks to the app by navigating to the message path. Such a navigation is
        // refused whether or not its message is delivered, so the page on show stays. When the
        // policy takes no messages, the address is treated like any other.
        if (m_policy.pageMessage && LocalPages::isLocal(url) &&
            url.path() == QLatin1String(BrowserView::kMessagePath)) {
            // The navigation has not happened yet, so this is still the sender's address. A
            // message counts only from the main frame of a local page with the same host; an
            // outside page that navigates to the message path is ignored.
            const QUrl shown = this->url();
            if (isMainFrame && LocalPages::isLocal(shown) && shown.host() == url.host())
                m_policy.pageMessage(url);
            return false;
        }
        return !m_policy.acceptNavigation || m_policy.acceptNavigation(url);
    }

private:
    void onPermission(const QUrl& origin, Feature feature) {
        if (!m_policy.requestFeature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
            return;
        }
        // The policy may answer later, for example after asking the user, and the page can be gone
        // by then. The guarded pointer turns such a late answer into nothing.
        QPointer<PolicyPage> self(this);
        m_policy.requestFeature(origin, featureOf(feature), [self, origin, feature](bool granted) {
            if (self)
                self->setFeaturePermission(origin, feature,
                                           granted ? PermissionGrantedByUser : PermissionDeniedByUser);
        });
    }

    BrowserView::Policy m_policy;
};

}  // namespace

QString originOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    QString origin = scheme + u"://"_qs + url.host().toLower();
    const int port = url.port();
    const bool defaultPort = (scheme == u"http" && port == 80) || (scheme == u"https" && port == 443);
    // QUrl answers -1 when the address names no port.
    if (port != -1 && !defaultPort) origin += u':' + QString::number(port);
    return origin;
}

QString roomMessageScript(const QString& channelClient, const QString& origin) {
    // The origin goes in as a JSON string, so no address can end the literal.
    QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{origin}).toJson(QJsonDocument::Compact));
    quoted = quoted.mid(1, quoted.size() - 2);
    // The client comes first because the script below needs its QWebChannel. The channel connects
    // asynchronously, so messages that arrive earlier wait in `early` and are posted in order once
    // the bridge is there. Only messages the window posts to itself pass. Data that JSON cannot
    // express is dropped: stringify throws on a cycle and gives undefined for a function.
    return channelClient +
           uR"(
(function () {
  var room = )"_qs +
           quoted +
           uR"(;
  if (window.top !== window || window.location.origin !== room) return;
  var bridge = null, early = [];
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.roomMessages;
    early.forEach(function (text) { bridge.post(text); });
    early = [];
  });
  window.addEventListener("message", function (event) {
    if (event.origin !== room || event.source !== window) return;
    var text;
    try { text = JSON.stringify(event.data); } catch (e) { return; }
    if (typeof text !== "string") return;
    if (bridge) bridge.post(text); else early.push(text);
  });
})();
)"_qs;
}

WebEngineBrowserView::WebEngineBrowserView(Policy policy, QWidget* parent) : BrowserView(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    // Made after the engine view, so it goes after it (and after the page the view holds).
    const bool ownProfile = policy.ownProfile;
    const bool localPages = !ownProfile || policy.localPagesOnOwnProfile;
    QWebEngineProfile* profile =
        ownProfile ? new QWebEngineProfile(this) : QWebEngineProfile::defaultProfile();
    // Copied before the policy is moved into the page on the next line; afterwards the member
    // could be empty.
    const QUrl roomOrigin = policy.roomOrigin;
    auto* page = new PolicyPage(std::move(policy), profile, m_view);
    // The app's own pages (the formula renderer) are served to its profile only, never to the
    // outside pages of a profile of their own, unless the owner's page is itself local.
    if (localPages) LocalPageSchemeHandler::installOn(profile);
    m_view->setPage(page);
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    // The engine's own error pages name hosts and error codes: the app shows its own view instead.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    connect(m_view, &QWebEngineView::loadStarted, this, &BrowserView::loadStarted);
    connect(m_view, &QWebEngineView::loadFinished, this, &BrowserView::loadFinished);
    page->onConsoleMessage = [this](const QString& message) { Q_EMIT consoleMessage(message); };
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return;
        // A load that another navigation replaced is no failure.
        constexpr int kAborted = -3;
        if (info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain &&
            info.errorCode() == kAborted)
            return;
        // Only connection and DNS failures carry their code to the listener. Any other kind, such
        // as a certificate error, is reported as 0.
        const bool network = info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain ||
                             info.errorDomain() == QWebEngineLoadingInfo::DnsErrorDomain;
        Q_EMIT mainFrameFailed(network ? info.errorCode() : 0);
    });
    // Comes last because it works on m_view->page(), which must already be the policy page.
    if (!roomOrigin.isEmpty()) installRoomMessages(roomOrigin);
}

void WebEngineBrowserView::installRoomMessages(const QUrl& roomOrigin) {
    QFile client(u":/qtwebchannel/qwebchannel.js"_qs);
    // Without the client the view still works as a browser; it just never emits roomMessage.
    if (!client.open(QIODevice::ReadOnly)) {
        qWarning("The web channel's page client is missing: room messages are off");
        return;
    }
    const QString origin = originOf(roomOrigin);
    QWebEnginePage* page = m_view->page();
    auto* bridge = new RoomMessageBridge(
        [this, origin](const QString& json) {
            // Checked again here: the page on show must still be the room's.
            if (originOf(m_view->page()->url()) != origin) return;
            QJsonParseError error;
            // The brackets let a bare value through, since a JSON document is parsed here as an
            // array or object. The text "hi" with its quotes becomes ["hi"] and yields one
            // element. The text 1,2 would yield two and an empty text none, so the size check
            // drops both.
            const QJsonDocument value = QJsonDocument::fromJson((u'[' + json + u']').toUtf8(), &error);
            if (error.error != QJsonParseError::NoError || !value.isArray() || value.array().size() != 1)
                return;
            Q_EMIT roomMessage(value.array().first().toVariant());
        },
        this);
    auto* channel = new QWebChannel(page);
    // The script looks the bridge up under this name in channel.objects, so the two must change
    // together.
    channel->registerObject(u"roomMessages"_qs, bridge);
    // The page's own scripts live in another world: they can neither see nor call the bridge.
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    QWebEngineScript script;
    script.setName(u"roomMessages"_qs);
    // At document creation the listener is in place before the page's own scripts can post
    // anything.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // Must be the world given to setWebChannel, or the script finds no qt.webChannelTransport.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(roomMessageScript(QString::fromUtf8(client.readAll()), origin));
    // The script stays with the page and runs again in each new main-frame document; its own
    // origin test ends it at once on pages outside the room.
    page->scripts().insert(script);
}

void WebEngineBrowserView::runJavaScript(const QString& script) { m_view->page()->runJavaScript(script); }

void WebEngineBrowserView::evaluateJavaScript(const QString& script,
                                              std::function<void(const QVariant&)> result) {
    // The engine answers asynchronously, so `result` is moved into the callback and outlives this
    // call. It may be empty.
    m_view->page()->runJavaScript(script, [result = std::move(result)](const QVariant& value) {
        if (result) result(value);
    });
}

// The cookie goes into the profile's store, so views on the shared default profile see it too. No
// expiry is set, which makes it a session cookie.
void WebEngineBrowserView::setCookie(const QUrl& url, const QByteArray& name, const QByteArray& value,
                                     const QString& domain, const QString& path) {
    QNetworkCookie cookie(name, value);
    cookie.setDomain(domain);
    cookie.setPath(path);
    m_view->page()->profile()->cookieStore()->setCookie(cookie, url);
}

void WebEngineBrowserView::load(const QUrl& url, const QMap<QByteArray, QByteArray>& firstRequestHeaders) {
    auto* page = m_view->page();
    // The cast holds because the constructor sets a PolicyPage and nothing here replaces it.
    auto* policyPage = static_cast<PolicyPage*>(page);
    // Installed before the load starts, so that the first request already meets it. The page owns
    // it.
    page->setUrlRequestInterceptor(
        new FirstRequestHeaders(firstRequestHeaders, policyPage->acceptRequest(), page));
    m_view->load(url);
}

}  // namespace platform

// The policy is moved from, so the caller must not rely on its contents afterwards. The caller
// gets a plain pointer, and `parent`, when given, owns the view.
extern "C" __attribute__((visibility("default"))) platform::BrowserView* velmora_create_browser_view(
    platform::BrowserView::Policy* policy, QWidget* parent) {
    platform::LocalPageSchemeHandler::registerScheme();  // before the engine starts with the first view
    return new platform::WebEngineBrowserView(std::move(*policy), parent);
}
