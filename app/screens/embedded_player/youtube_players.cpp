/*
 * Builds the pages that play a video-site video inside the app: one for a live class, one for a
 * recorded video. Each derives a video id from its link, hands it to a SitePlayer, wraps the
 * content in the app's scaffold and pauses playback when hidden. The live page also ties the
 * student's presence to its own lifetime, announcing it at the end of construction and withdrawing
 * it in the destructor, both under the model's recordingSchedule. That key must therefore stay
 * unchanged while the page exists.
 */
#include "app/screens/embedded_player/youtube_players.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/firebase/firebase_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/embedded_player/live_class_panel.h"
#include "app/screens/embedded_player/site_player.h"
#include "app/ui/custom_scaffold.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// Runs detached from the page, so it takes the key by value and keeps its own helper in the
// coroutine frame; it must not touch the widget, which may be gone before the database answers.
QCoro::Task<> siteClassPresence(std::string classKey, bool present) {
    FirebaseHelper presence;
    if (present)
        co_await presence.addLiveUser(std::move(classKey));
    else
        co_await presence.removeLiveUser(std::move(classKey));
}

QWidget* framed(QWidget* owner, QWidget* body) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scaffold = new CustomScaffold({.body = body}, owner);
    layout->addWidget(scaffold);
    return scaffold;
}

}  // namespace

LiveYoutubePlayer::LiveYoutubePlayer(LiveVideoPlayerModel model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)) {
    setObjectName(u"LiveYoutubePlayer"_qs);
    m_youtubeVideoId = UIHelper::getVideoIdFromYoutubeUrl(QString::fromStdString(m_model.url.value_or("")));
    // The chat is keyed by the video id, so a link that yields none turns it off.
    m_enableChat = !m_youtubeVideoId.isEmpty();

    auto* body = new QWidget;
    body->setStyleSheet(u"background: white;"_qs);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_box = new QWidget(body);
    m_box->setObjectName(u"livePlayerBox"_qs);
    m_box->setFixedHeight(240);
    auto* boxLayout = new QGridLayout(m_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_player = new SitePlayer(m_youtubeVideoId, {.controlsAtStart = true, .forceHd = true}, m_box);
    boxLayout->addWidget(m_player, 0, 0, Qt::AlignCenter);
    // Shares grid cell 0,0 with the player and is created after it, so it lies on top. A null
    // result means there is no preview to place.
    if (QWidget* preview = LiveClassPanel::previewTimer(m_model, m_box))
        boxLayout->addWidget(preview, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    column->addWidget(m_box);
    const QString classKey = QString::fromStdString(m_model.recordingSchedule.value_or(""));
    // Stretch 1 gives the panel all the height left under the fixed-height player box.
    column->addWidget(LiveClassPanel::panel(m_model, classKey, m_youtubeVideoId, m_enableChat, false, body),
                      1);
    framed(this, body);

    platform::fireAndForget(siteClassPresence(m_model.recordingSchedule.value_or(""), true),
                            u"Add live presence"_qs);
}

LiveYoutubePlayer::~LiveYoutubePlayer() {
    platform::fireAndForget(siteClassPresence(m_model.recordingSchedule.value_or(""), false),
                            u"Remove live presence"_qs);
}

// Minimising the window also arrives here, so that pauses the video too; showing the page again
// does not resume it.
void LiveYoutubePlayer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_player->pause();
}

// Decides by the shape of the whole window, not of this widget: 1200 by 900 makes the box 600
// high, 800 by 900 leaves it at 240. The box must be sized first, because the player's size is
// computed from its new height. On a narrow box the width is capped while the height stays, so the
// player then departs from the landscape ratio.
void LiveYoutubePlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A wide window gives the player two thirds of its height.
    const QWidget* window = this->window();
    m_box->setFixedHeight(window->width() > window->height() ? static_cast<int>(window->height() / 1.5)
                                                             : 240);
    m_player->setFixedSize(
        std::min(m_box->width(), static_cast<int>(m_box->height() * SitePlayer::landscapeAspectRatio())),
        m_box->height());
}

PlayerOneYoutube::PlayerOneYoutube(const QString& link, const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"PlayerOneYoutube"_qs);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    list->setStyleSheet(u"background: white;"_qs);
    auto* column = new QVBoxLayout(list);
    m_player = new SitePlayer(SitePlayer::getYouTubeVideoId(link),
                              {.controlsAtStart = false, .forceHd = false}, list);
    // Keeps the layout from squeezing the player flat in a low window; the page scrolls instead.
    m_player->setMinimumHeight(200);
    column->addWidget(m_player);
    auto* heading = new QLabel(title, list);
    heading->setObjectName(u"youtubeTitle"_qs);
    heading->setWordWrap(true);
    heading->setStyleSheet(u"font-weight: 600; font-size: 16px;"_qs);
    column->addWidget(heading);
    column->addStretch(1);
    scroll->setWidget(list);
    framed(this, scroll);
}

void PlayerOneYoutube::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_player->pause();
}

}  // namespace app
