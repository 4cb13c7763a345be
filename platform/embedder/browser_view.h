#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace platform {

// A web page view. The browser engine behind it lives in its own module (libplatform_web.so),
// loaded when the first view is made, so a start that shows no web page never loads the engine.
// The view refuses HTTP and proxy authentication; what a page may open or use is its owner's
// decision, asked through the policy.
class BrowserView : public QWidget {
    Q_OBJECT

public:
    enum class Feature { Microphone, Camera, CameraAndMicrophone, Other };

    struct Policy {
        // Whether a navigation to `url` happens in the view; null lets every navigation through.
        std::function<bool(const QUrl& url)> acceptNavigation;
        // A page of `origin` asks for `feature`; `answer` grants or refuses it, now or later.
        // Null refuses everything.
        std::function<void(const QUrl& origin, Feature feature, std::function<void(bool)> answer)>
            requestFeature;
        // Pages of outside sites get a browser profile of their own, kept in memory: they share
        // no cookies, storage or cache with the app's other pages.
        bool ownProfile = false;
        // The app's local pages are served on that profile too (the profile of the app's pages
        // always has them).
        bool localPagesOnOwnProfile = false;
        // Whether the page may fetch `url` as a sub-resource (script, style, frame, image, data);
        // null lets every request through. Main-frame loads go through acceptNavigation.
        std::function<bool(const QUrl& url)> acceptRequest;
        // Messages of the app's own page: a main-frame navigation, made while a local page is
        // shown, to kMessagePath on that page's own host is handed here and never loaded. The
        // same navigation from a frame inside the page, or from a page of another origin, is
        // dropped. Null: such navigations are ordinary ones.
        std::function<void(const QUrl& message)> pageMessage;
        // A room page's messages: when this is an origin (scheme, host and port), what a main-frame
        // document of that origin posts to its own window (window.postMessage) comes out as
        // roomMessage. Messages of frames inside the page, of other windows and of any other
        // origin are dropped, by the page's script and again on arrival. Empty: none.
        QUrl roomOrigin;
    };

    static constexpr const char* kMessagePath = "/message";

    // A new view, loading the browser module first; null when it cannot be loaded
    // (loadError() says why).
    static BrowserView* create(Policy policy, QWidget* parent = nullptr);
    static QString loadError();

    // Loads `url`; `firstRequestHeaders` go on the first main-frame request only.
    virtual void load(const QUrl& url, const QMap<QByteArray, QByteArray>& firstRequestHeaders) = 0;
    // Runs `script` in the page's main frame, without waiting for a result.
    virtual void runJavaScript(const QString& script) = 0;
    // Runs `script` and hands its value to `result` (an invalid value when it has none or failed).
    virtual void evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> result) = 0;
    // Puts a cookie in the view's profile for the pages of `url`, with that domain and path.
    virtual void setCookie(const QUrl& url, const QByteArray& name, const QByteArray& value,
                           const QString& domain, const QString& path) = 0;

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
    // The page itself could not be loaded: `networkError` is the engine's network error code
    // (negative; -106 no connection, -105 host not found, -7 timed out), 0 for any other cause.
    void mainFrameFailed(int networkError);
    // A line the page wrote to its console.
    void consoleMessage(const QString& message);
    // What the room page posted to itself (see Policy::roomOrigin), as its JSON value.
    void roomMessage(const QVariant& data);

protected:
    using QWidget::QWidget;
};

// The browser module's one entry point.
using BrowserViewFactory = BrowserView* (*)(BrowserView::Policy* policy, QWidget* parent);
inline constexpr const char* kBrowserViewFactoryName = "velmora_create_browser_view";

}  // namespace platform
