/*
 * Wraps a browser view for player pages, with a white loading cover until the first load ends and
 * a message in its place when no view can be created. Without a view, loads, cookies and blanking
 * do nothing and scripts answer with no value, so callers need not check. An owner that is closing
 * hands the widget over through readAndRelease() or blankAndRelease(), which detach it and let it
 * delete itself; it must not be used after that.
 */
#include "app/screens/embedded_player/player_web_view.h"

#include <QGridLayout>
#include <QLocale>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "app/base/timer_seam.h"
#include "app/helpers/client_side_logger.h"
#include "app/ui/loading.h"
#include "platform/embedder/browser_view.h"

namespace app {

// Web pages pass, and so do the two "about" pages: the blank one that blank() loads and the one
// inline frames use. Any other scheme is refused.
bool PlayerWebView::isAllowedNavigation(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http"_qs || scheme == u"https"_qs) return true;
    return scheme == u"about"_qs && (url.path() == u"blank"_qs || url.path() == u"srcdoc"_qs);
}

// Null and invalid results become no value, which keeps them apart from an empty text. A double is
// written in its shortest exact form, 12.5 as "12.5".
std::optional<QString> PlayerWebView::valueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

PlayerWebView::PlayerWebView(QWidget* parent) : QWidget(parent) {
    setObjectName(u"PlayerWebView"_qs);
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    platform::BrowserView::Policy policy;
    policy.acceptNavigation = &PlayerWebView::isAllowedNavigation;
    policy.ownProfile = true;  // requestFeature stays empty: a player page gets no device
    m_view = platform::BrowserView::create(std::move(policy), this);
    if (m_view) {
        stack->addWidget(m_view, 0, 0);
        connect(m_view, &platform::BrowserView::consoleMessage, this, [](const QString& message) {
            ClientSideLogger::instance().log(u"Console message: "_qs + message);
        });
        connect(m_view, &platform::BrowserView::loadFinished, this, [this](bool) {
            // Only the first finished load lifts the cover and emits the signal. The success flag
            // is ignored, so a failed load uncovers the view as well.
            if (!m_loading) return;
            m_loading = false;
            m_cover->hide();
            Q_EMIT firstLoadFinished();
        });
    } else {
        auto* failure =
            new QLabel(u"This video cannot be shown: "_qs + platform::BrowserView::loadError(), this);
        failure->setObjectName(u"webViewError"_qs);
        failure->setWordWrap(true);
        failure->setAlignment(Qt::AlignCenter);
        stack->addWidget(failure, 0, 0);
    }
    m_cover = new QWidget(this);
    m_cover->setObjectName(u"loadingCover"_qs);
    m_cover->setAutoFillBackground(true);
    m_cover->setStyleSheet(u"#loadingCover { background: white; }"_qs);
    auto* centre = new QVBoxLayout(m_cover);
    centre->addWidget(new Loading(m_cover), 0, Qt::AlignCenter);
    // Added last to the shared grid cell, so it lies over the view.
    stack->addWidget(m_cover, 0, 0);
    if (!m_view) m_cover->hide();
}

PlayerWebView::~PlayerWebView() {
    // The view is a child and outlives this destructor's body, so a signal sent during its
    // teardown would otherwise run a handler on members already gone.
    if (m_view) disconnect(m_view, nullptr, this, nullptr);
}

void PlayerWebView::setCookie(const QString& address, const QString& name, const QString& value) {
    if (!m_view) return;
    const QUrl url(address);
    // The cookie is limited to the address's own host and path, with "/" for an address that has
    // no path.
    m_view->setCookie(url, name.toUtf8(), value.toUtf8(), url.host(),
                      url.path().isEmpty() ? u"/"_qs : url.path());
}

void PlayerWebView::load(const QString& address, const std::optional<QString>& referer) {
    if (!m_view) return;
    ++m_loadsRequested;
    QMap<QByteArray, QByteArray> headers;
    // No referer means no header, whereas an empty one still adds it.
    if (referer) headers.insert("Referer", referer->toUtf8());
    m_view->load(QUrl(address), headers);
}

void PlayerWebView::evaluate(const QString& script, std::function<void(std::optional<QString>)> done) {
    // Here the answer comes before evaluate() returns, so callers must be ready for that.
    if (!m_view) {
        if (done) done(std::nullopt);
        return;
    }
    m_view->evaluateJavaScript(script, [done = std::move(done)](const QVariant& value) {
        if (done) done(valueText(value));
    });
}

void PlayerWebView::blank() {
    if (m_view) m_view->load(QUrl(u"about:blank"_qs), {});
}

}  // namespace app

namespace app {

void PlayerWebView::readAndRelease(const QString& script, std::function<void(std::optional<QString>)> done) {
    hide();
    // Detached so that the parent's destruction does not take the page away before the script
    // answers.
    setParent(nullptr);
    auto answered = std::make_shared<bool>(false);
    auto finish = [self = QPointer<PlayerWebView>(this), answered,
                   done = std::move(done)](std::optional<QString> text) {
        // The script and the timer race for the one answer; whichever comes second is dropped.
        if (*answered) return;
        *answered = true;
        if (self) self->deleteLater();
        if (done) done(std::move(text));
    };
    auto guard = std::make_shared<TimerSeam>();
    // Gives up after 5 seconds with no value. Started before evaluate(), which may answer at once
    // and must find a running timer to stop.
    guard->startSingleShot(std::chrono::seconds(5), [finish, guard]() mutable {
        finish(std::nullopt);
        guard.reset();
    });
    evaluate(script, [finish, guard](std::optional<QString> text) mutable {
        guard->stop();
        finish(std::move(text));
    });
}

// Blanks first, then leaves the parent, so a parent being destroyed does not delete the view on
// the spot; the deletion waits for the event loop.
void PlayerWebView::blankAndRelease() {
    blank();
    hide();
    setParent(nullptr);
    deleteLater();
}

}  // namespace app
