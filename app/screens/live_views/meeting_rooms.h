#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "platform/ui/route_aware.h"

class QStackedLayout;

namespace platform {
class WakeLock;
}

namespace app {

// Opens a meeting class in the meeting app: the join link in the app's own scheme with the
// deciphered number and password. Where no program takes that link the in-app meeting page opens
// in its place (a store page would be of no use on this desktop).
class ZoomHelper {
public:
    ZoomHelper() = delete;

    // `meetingId` and `password` as the class details send them (enciphered).
    static void openZoomMeeting(QWidget* context, const QString& meetingId, const QString& password);
    // The meeting app's join link: the configured join address with "confno" and "pwd", each
    // value percent-encoded.
    static QUrl joinLink(const QString& base, const QString& meetingNumber, const QString& password);
};

// The in-app meeting page of a meeting class. The display is kept awake from the page's opening
// until it is left (by back or any other way); the window goes full screen meanwhile.
class ZoomWebViewScreen : public QWidget, public platform::RouteAware {
    Q_OBJECT
public:
    ZoomWebViewScreen(QString meetingNumber, QString password, QWidget* parent = nullptr);
    ~ZoomWebViewScreen() override;

    // The page's address; empty until it is built.
    const QUrl& zoomUrl() const { return m_zoomUrl; }
    // The in-app web page (the registry's "MyWebView"); null until the address is built.
    QWidget* page() const { return m_page; }
    platform::WakeLock* wakeLock() const { return m_wakeLock; }

    bool routeWillPop() override;

private:
    void initializeZoomUrl();
    void leave();

    QString m_meetingNumber;
    QString m_password;
    QUrl m_zoomUrl;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_page = nullptr;
    platform::WakeLock* m_wakeLock = nullptr;
    QPointer<QWidget> m_fullScreenWindow;  // the window this page made full screen
    bool m_left = false;
};

// A webinar class's room page. A cover hides the page until 3 s after it has loaded; the room's
// first message closes the screen with its sentence, later ones are ignored.
class Webinar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCoverMs = 3000;

    explicit Webinar(QString url, QWidget* parent = nullptr);
    ~Webinar() override;

    // The sentence for a room message's "type".
    static QString messageFor(const QString& type);

    // A message of the room page (its data as a map; anything else counts as an empty one).
    void webinarMessage(const QVariant& data);

    bool handled() const { return m_handled; }
    bool coverShown() const;
    QWidget* page() const { return m_page; }
    platform::WakeLock* wakeLock() const { return m_wakeLock; }

private:
    QString m_url;
    bool m_handled = false;
    QWidget* m_page = nullptr;
    QWidget* m_cover = nullptr;
    platform::WakeLock* m_wakeLock = nullptr;
};

}  // namespace app
