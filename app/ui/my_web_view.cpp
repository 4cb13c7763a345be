#include "app/ui/my_web_view.h"

#include "app/flavors/flavor_config.h"
#include "app/base/logging_helper.h"
#include "app/helpers/url_launcher.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"

#include <QAuthenticator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace app {
namespace {

std::optional<QStringList>& hostsOverride() {
    static std::optional<QStringList> hosts;
    return hosts;
}

MyWebView::Confirm& confirmSlot() {
    static MyWebView::Confirm confirm;
    return confirm;
}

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

bool isMediaFeature(QWebEnginePage::Feature feature) {
    return feature == QWebEnginePage::MediaAudioCapture || feature == QWebEnginePage::MediaVideoCapture ||
           feature == QWebEnginePage::MediaAudioVideoCapture;
}

QString featureQuestion(QWebEnginePage::Feature feature, const QString& host) {
    const QString what = feature == QWebEnginePage::MediaAudioCapture   ? u"your microphone"_qs
                         : feature == QWebEnginePage::MediaVideoCapture ? u"your camera"_qs
                                                                        : u"your camera and microphone"_qs;
    return host + u" wants to use "_qs + what + u". Allow it?"_qs;
}

// Puts the first-load headers on the page's first main-frame request. The browser drops a
// Referer given as an extra header of the load itself, but keeps one set here.
class FirstRequestHeaders : public QWebEngineUrlRequestInterceptor {
public:
    FirstRequestHeaders(QMap<QString, QString> headers, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), m_headers(std::move(headers)) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (m_done || info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
        m_done = true;
        for (auto it = m_headers.begin(); it != m_headers.end(); ++it)
            info.setHttpHeader(it.key().toUtf8(), it.value().toUtf8());
    }

private:
    QMap<QString, QString> m_headers;
    bool m_done = false;
};

// Keeps web navigation in the view; other schemes leave the app, some only when the user agrees.
class MyWebPage : public QWebEnginePage {
public:
    MyWebPage(QWidget* owner) : QWebEnginePage(owner), m_owner(owner) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this, &MyWebPage::onPermission);
        connect(this, &QWebEnginePage::authenticationRequired, this,
                [](const QUrl&, QAuthenticator* authenticator) { *authenticator = QAuthenticator(); });
        connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
                [](const QUrl&, QAuthenticator* authenticator, const QString&) {
                    *authenticator = QAuthenticator();
                });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        const QString scheme = url.scheme().toLower();
        if (url.isEmpty() || scheme == u"http"_qs || scheme == u"https"_qs || scheme == u"about"_qs ||
            scheme == u"data"_qs || scheme == u"blob"_qs)
            return true;
        if (scheme == u"tel"_qs || scheme == u"mailto"_qs) {
            (void)UrlLauncher::launch(url);  // nothing to do when no application takes it
            return false;
        }
        if (!UrlLauncher::isLaunchable(url)) return false;  // local files, other programs' handlers
        askUser(m_owner, u"Open this link in another application?\n"_qs + url.toDisplayString(),
                [url](bool yes) {
                    if (yes) (void)UrlLauncher::launch(url);
                });
        return false;
    }

private:
    void onPermission(const QUrl& origin, Feature feature) {
        const QString host = origin.host().toLower();
        if (!isMediaFeature(feature) || host.isEmpty() || !MyWebView::permittedHosts().contains(host)) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
            return;
        }
        QPointer<MyWebPage> self(this);
        askUser(m_owner, featureQuestion(feature, host), [self, origin, feature](bool yes) {
            if (self)
                self->setFeaturePermission(origin, feature,
                                           yes ? PermissionGrantedByUser : PermissionDeniedByUser);
        });
    }

    QPointer<QWidget> m_owner;
};

}  // namespace

MyWebView::MyWebView(QString url, bool showAppBar, double horizontalPadding, QWidget* parent)
    : QWidget(parent), m_url(std::move(url)) {
    setObjectName(QStringLiteral("MyWebView"));
    dLog(u"MyWebView "_qs + m_url);

    auto* body = new QWidget;
    auto* stack = new QGridLayout(body);
    const int padding = qRound(horizontalPadding);
    stack->setContentsMargins(padding, 0, padding, 0);
    m_view = new QWebEngineView(body);
    auto* page = new MyWebPage(m_view);
    m_view->setPage(page);
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    m_indicator = new Loading(body);
    m_indicator->hide();
    stack->addWidget(m_view, 0, 0);
    stack->addWidget(m_indicator, 0, 0, Qt::AlignCenter);

    connect(m_view, &QWebEngineView::loadStarted, this, [this] { setLoading(true); });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool) { setLoading(false); });

    auto* scaffold = new CustomScaffold({.body = body, .showAppBar = showAppBar, .safeArea = true}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    page->setUrlRequestInterceptor(new FirstRequestHeaders(getHeaders(), page));
    m_view->load(QUrl(m_url));
}

MyWebView::~MyWebView() {
    // Children go after this object's own members: no load signal may reach it half destroyed.
    if (m_view) disconnect(m_view, nullptr, this, nullptr);
}

void MyWebView::setLoading(bool loading) {
    if (m_loading == loading) return;
    m_loading = loading;
    m_indicator->setVisible(loading);
    if (loading) m_indicator->raise();
    Q_EMIT loadingChanged(loading);
}

QMap<QString, QString> MyWebView::getHeaders() {
    QMap<QString, QString> headers;
    if (!FlavorConfig::exists()) return headers;
    const auto& config = FlavorConfig::instance().remoteAppConfig;
    if (config && config->basic.PLAYER_REFERAL_CODE && !config->basic.PLAYER_REFERAL_CODE->empty())
        headers.insert(u"Referer"_qs, QString::fromStdString(*config->basic.PLAYER_REFERAL_CODE));
    return headers;
}

void MyWebView::setPermittedHosts(QStringList hosts) {
    for (auto& host : hosts) host = host.toLower();
    hostsOverride() = std::move(hosts);
}

QStringList MyWebView::permittedHosts() {
    if (hostsOverride()) return *hostsOverride();
    QStringList hosts;
    if (FlavorConfig::exists()) {
        const auto& config = FlavorConfig::instance();
        for (const QString& address : {config.baseUrlAlias, config.websiteDomainUrl}) {
            const QString host = QUrl(address).host().toLower();
            if (!host.isEmpty() && !hosts.contains(host)) hosts.append(host);
        }
    }
    return hosts;
}

void MyWebView::setConfirm(Confirm confirm) { confirmSlot() = std::move(confirm); }

}  // namespace app
