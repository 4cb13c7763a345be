#pragma once

#include <QString>
#include <QWidget>

namespace app {

class ImageBuilder;
class PrimaryButton;

// The card of one featured class: the video's thumbnail, its title and "Watch", which opens
// the embedded player on the class's link.
class YoutubeCard : public QWidget {
    Q_OBJECT

public:
    // Opens the player screen for a link and title; set by the video-player feature.
    using PlayerFactory = std::function<QWidget*(const QString& link, const QString& title)>;
    static void setPlayerFactory(PlayerFactory factory);

    YoutubeCard(const QString& link, const QString& title, QWidget* parent = nullptr);

    ImageBuilder* thumbnail() const { return m_thumbnail; }
    PrimaryButton* watchButton() const { return m_watch; }
    QString thumbnailAddress() const;

private:
    QString m_link;
    QString m_title;
    ImageBuilder* m_thumbnail = nullptr;
    PrimaryButton* m_watch = nullptr;
};

}  // namespace app
