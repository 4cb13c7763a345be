/*
 * Shows one video as a picture with a play button over it and a title beneath, and opens the
 * embedded player when either the button or the picture is clicked. The constructor works out the
 * video id once, and both the thumbnail and the player route read that stored value. Button clicks
 * arrive by signal and picture clicks by the card's own mouse handler, and both end in play().
 */
#include "app/screens/current_affairs/ca_video_card.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/blocs/current_affairs/current_affairs_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/classic_course/card_frame.h"
#include "app/ui/image_builder.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/embedded_player_routes.h"

namespace app {

// m_videoId is read from m_video, since the parameter has already been moved from; this relies on
// m_video being declared before m_videoId.
CAVideoCard::CAVideoCard(CaVideosData video, QWidget* parent)
    : QWidget(parent), m_video(std::move(video)), m_videoId(CurrentAffairsBloc::videoIdOf(m_video)) {
    setObjectName(u"CAVideoCard"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    auto* stack = new QGridLayout;
    ImageBuilder::Params picture;
    picture.photo = thumbnail();
    picture.aspectRatio = 16.0 / 9.0;
    picture.radius = 10;
    auto* image = new ImageBuilder(std::move(picture), this);
    image->setObjectName(u"videoPicture"_qs);
    stack->addWidget(image, 0, 0);
    auto* playButton = new QPushButton(QString::fromUtf8("\u25B6"), this);
    playButton->setObjectName(u"play"_qs);
    playButton->setFixedSize(40, 40);
    playButton->setCursor(Qt::PointingHandCursor);
    const QColor primary =
        QColor::fromRgba(FlavorConfig::exists() ? FlavorConfig::instance().primaryColor : 0xFFF38D1Bu);
    // A radius of 20 on a 40 by 40 button makes it a circle.
    playButton->setStyleSheet(
        u"QPushButton { background: %1; color: white; border: none; border-radius: 20px; }"_qs.arg(
            primary.name()));
    connect(playButton, &QPushButton::clicked, this, [this] { play(); });
    // Shares cell 0,0 with the picture, and being created after it, the button is stacked on top.
    stack->addWidget(playButton, 0, 0, Qt::AlignCenter);
    column->addLayout(stack);
    QLabel* title = CardFrame::title(QString::fromStdString(m_video.title), 15, true, 2, this);
    title->setObjectName(u"videoTitle"_qs);
    column->addWidget(title);
    image->setCursor(Qt::PointingHandCursor);
    m_picture = image;
}

// The picture is a direct child of the card, so its geometry and the event position use the same
// coordinates. Releases on the title or margins fall outside it and do nothing.
void CAVideoCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_picture &&
        m_picture->geometry().contains(event->position().toPoint()))
        play();
}

QString CAVideoCard::thumbnail() const { return UIHelper::getThumbnail(m_videoId); }

void CAVideoCard::play() {
    navigate(this, PlayerOneYoutubeRoute{.url = m_videoId, .title = QString::fromStdString(m_video.title)});
}

}  // namespace app
