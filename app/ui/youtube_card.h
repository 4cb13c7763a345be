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

    ImageBuilder* thumbnail() const { return thumbnail_; }
    PrimaryButton* watchButton() const { return watch_; }
    QString thumbnailAddress() const;

private:
    QString link_;
    QString title_;
    ImageBuilder* thumbnail_ = nullptr;
    PrimaryButton* watch_ = nullptr;
};

}  // namespace app
