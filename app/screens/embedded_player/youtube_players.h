#pragma once

#include <QWidget>

#include "app/models/live_video_player_model.h"

namespace app {

class SitePlayer;

// A live class streamed on the video site: the site's player, the live badge, the title with the
// hand-raise request and the class's chat keyed by the video id. The student is present while it
// is open (not for a class without a key).
class LiveYoutubePlayer : public QWidget {
    Q_OBJECT

public:
    explicit LiveYoutubePlayer(LiveVideoPlayerModel model, QWidget* parent = nullptr);
    ~LiveYoutubePlayer() override;

    SitePlayer* player() const { return m_player; }
    const QString& youtubeVideoId() const { return m_youtubeVideoId; }
    bool enableChat() const { return m_enableChat; }

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LiveVideoPlayerModel m_model;
    QString m_youtubeVideoId;
    bool m_enableChat = false;
    QWidget* m_box = nullptr;
    SitePlayer* m_player = nullptr;
};

// A recorded video of the video site, with its title under it.
class PlayerOneYoutube : public QWidget {
    Q_OBJECT

public:
    PlayerOneYoutube(const QString& link, const QString& title, QWidget* parent = nullptr);

    SitePlayer* player() const { return m_player; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    SitePlayer* m_player = nullptr;
};

}  // namespace app
