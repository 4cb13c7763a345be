#pragma once

#include <QString>
#include <QWidget>

#include "app/models/ca_videos_data.h"

namespace app {

// One current-affairs video: its picture at 16:9 with a play button over it, and its title under
// it. A tap on the picture plays the video on the video site's player.
class CAVideoCard : public QWidget {
    Q_OBJECT

public:
    explicit CAVideoCard(CaVideosData video, QWidget* parent = nullptr);

    // The deciphered video-site id (or address), and the picture shown for it.
    const QString& videoId() const { return m_videoId; }
    QString thumbnail() const;
    void play();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CaVideosData m_video;
    QString m_videoId;
    QWidget* m_picture = nullptr;
};

}  // namespace app
