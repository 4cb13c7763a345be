#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace platform {
class BrowserView;
}

namespace app {

// The players' web page: an outside page in a browser profile of its own, with no app objects
// in it and no navigation but to web addresses. Media plays without a gesture, the page's console
// lines go to the client-side log, HTTP authentication is refused, and a white cover with the
// activity indicator hides the page until its first load has finished. Closing it loads a blank
// page first, so the stream stops at once.
class PlayerWebView : public QWidget {
    Q_OBJECT

public:
    explicit PlayerWebView(QWidget* parent = nullptr);
    ~PlayerWebView() override;

    // Null when the browser engine could not be loaded (the view then says so).
    platform::BrowserView* view() const { return m_view; }
    bool isLoading() const { return m_loading; }
    int loadsRequested() const { return m_loadsRequested; }

    // A cookie for the pages of `address`, on its host and path.
    void setCookie(const QString& address, const QString& name, const QString& value);
    // Loads `address`; `referer` (when given) goes on its first request.
    void load(const QString& address, const std::optional<QString>& referer);
    // Runs `script` in the page; `done` hears the text of its value, null for none or a failure.
    void evaluate(const QString& script, std::function<void(std::optional<QString>)> done);
    void blank();
    // At closing: takes this view out of its screen (hidden, still alive), runs `script`, hands its
    // value to `done`, then goes. A page that never answers is let go after a few seconds.
    void readAndRelease(const QString& script, std::function<void(std::optional<QString>)> done);
    // At closing: the blank page, then the view goes.
    void blankAndRelease();

    // Web addresses and the blank page; nothing else opens in the view.
    static bool isAllowedNavigation(const QUrl& url);
    // The text of a script's value: a number in its shortest form, null for no value.
    static std::optional<QString> valueText(const QVariant& value);

Q_SIGNALS:
    void firstLoadFinished();

private:
    platform::BrowserView* m_view = nullptr;
    QWidget* m_cover = nullptr;
    bool m_loading = true;
    int m_loadsRequested = 0;
};

}  // namespace app
