#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/live_video_player_model.h"

class QVBoxLayout;

namespace app {

class AspectStack;
class PlayerWebView;

// What the two live players on a web page share: the page in its view, the student marked present
// in the class while the screen is open, the player above the class panel, or alone on black with
// the chat over it in full-screen layout. The layout switches move nothing: the one page view
// stays where it is and is never loaded again.
class LivePagePlayer : public QWidget {
    Q_OBJECT

public:
    ~LivePagePlayer() override;

    PlayerWebView* webView() const { return m_webView; }
    bool isFullScreen() const { return m_fullScreen; }
    bool enableChat() const { return m_enableChat; }
    const LiveVideoPlayerModel& model() const { return m_model; }

protected:
    LivePagePlayer(LiveVideoPlayerModel model, const QString& name, QWidget* parent);

    // Called at the end of the subclass's constructor: builds the layout and marks the presence.
    void start();
    void setFullScreen(bool on);
    static void noteFullScreenRequests(bool on);
    void requestPage(const QString& address);
    AspectStack* playerStack() const { return m_player; }
    QWidget* appBar() const { return m_appBar; }
    void relayout();

    // The page's address.
    virtual QString pageAddress() const = 0;
    // Full-screen layout: the player alone with its overlays.
    virtual bool landscapeMode() const { return m_fullScreen; }
    virtual double aspectRatio() const = 0;
    virtual bool withHandRaiseCall() const { return false; }
    // Layers over the page, below the chat overlay.
    virtual void addOverlays(AspectStack*) {}
    virtual void onRelayout() {}

private:
    LiveVideoPlayerModel m_model;
    bool m_enableChat = false;
    bool m_fullScreen = false;
    bool m_pageRequested = false;
    PlayerWebView* m_webView = nullptr;
    QWidget* m_appBar = nullptr;
    QWidget* m_playerColumn = nullptr;
    AspectStack* m_player = nullptr;
    QWidget* m_panel = nullptr;
    QWidget* m_chatOverlay = nullptr;
};

}  // namespace app
