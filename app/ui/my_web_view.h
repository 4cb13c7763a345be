#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "app/ui/load_failure_view.h"

class QGridLayout;

namespace platform {
class BrowserView;
}

namespace app {

class CustomScaffold;
class Loading;

// The app's web-page screen: loads one address with the referer header, shows the loading
// indicator during every page load, keeps web links in the view and hands telephone and mail
// links to the outside applications. Any other scheme is handed over only after the user
// agrees. Camera and microphone go only to the configured hosts, and only after asking the
// user; everything else a page asks for is refused, and so is HTTP authentication. The browser
// engine is loaded with the first view; when it cannot be, the view says so in place of the page.
class MyWebView : public QWidget {
    Q_OBJECT

public:
    // Asks the user `question`; `answer` gets the choice, now or later.
    using Confirm =
        std::function<void(QWidget* parent, const QString& question, std::function<void(bool)> answer)>;

    // `roomMessages`: what the page of `url`'s origin posts to its own window comes out as
    // roomMessage (a room page telling the app that the session is over for this user).
    MyWebView(QString url, bool showAppBar = true, double horizontalPadding = 0, QWidget* parent = nullptr,
              bool roomMessages = false);
    ~MyWebView() override;

    const QString& url() const { return m_url; }
    // The page's name in the app bar (a link's title); none by default.
    void setTitle(const QString& title);
    bool loading() const { return m_loading; }
    // The page view; null when the browser engine could not be loaded.
    platform::BrowserView* webView() const { return m_view; }
    Loading* loadingIndicator() const { return m_indicator; }
    // The app's failure view in place of the page after its load failed; null otherwise.
    LoadFailureView* failureView() const { return m_failure; }
    // Shows the failure view for `kind` over the page; its Retry loads the address again.
    void showFailure(NetworkFailureKind kind);

    // The headers of the first request: the referer, and the flavor's extra headers for links.
    static QMap<QString, QString> getHeaders();

    // Hosts whose pages may use the camera and the microphone (after asking); by default the
    // institute's API and web-test hosts and the hosts of the webinar and meeting rooms of the
    // settings.
    static void setPermittedHosts(QStringList hosts);
    static QStringList permittedHosts();
    // Replaces the question dialog (null restores it).
    static void setConfirm(Confirm confirm);

Q_SIGNALS:
    void loadingChanged(bool loading);
    // A message of the room page, as its JSON value (only with `roomMessages`).
    void roomMessage(const QVariant& data);

private:
    void setLoading(bool loading);
    void load();

    QString m_url;
    QGridLayout* m_stack = nullptr;
    QPointer<LoadFailureView> m_failure;
    CustomScaffold* m_scaffold = nullptr;
    platform::BrowserView* m_view = nullptr;
    Loading* m_indicator = nullptr;
    bool m_loading = false;
};

}  // namespace app
