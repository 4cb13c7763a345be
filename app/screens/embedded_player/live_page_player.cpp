/*
 * Builds the screen of a live class played on a web page and switches it between the panel layout
 * and the full-screen one. The constructor only makes the page view. The subclass's constructor
 * then calls start(), which stacks layers over the page, puts the class panel below, marks
 * presence and loads the address. Later switches go through setFullScreen(), whose flag relayout()
 * turns into visibility, aspect ratio and background without rebuilding a widget.
 */
#include "app/screens/embedded_player/live_page_player.h"

#include <QVBoxLayout>

#include "app/firebase/firebase_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/screens/embedded_player/aspect_stack.h"
#include "app/screens/embedded_player/live_class_panel.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/embedded_player/player_web_view.h"
#include "app/screens/embedded_player/screen_type.h"
#include "app/screens/player/watermark.h"
#include "app/storage/default_config.h"

namespace app {
LivePagePlayer::LivePagePlayer(LiveVideoPlayerModel model, const QString& name, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)) {
    setObjectName(name);
    // An absent schedule and an empty one both mean no chat.
    m_enableChat = !m_model.recordingSchedule.value_or("").empty();
    m_webView = new PlayerWebView(this);
}

LivePagePlayer::~LivePagePlayer() {
    // Leaving full screen, without a new layout: the subclass is gone already.
    if (m_fullScreen) noteFullScreenRequests(false);
    // The blank page stops the stream at once, whatever keeps the view a moment longer.
    m_webView->blankAndRelease();
    FirebaseHelper::markPresence(m_model.recordingSchedule.value_or(""), false);
}

// Has to run from the subclass's constructor: by then pageAddress(), aspectRatio() and the other
// hooks reach the subclass's versions, which they would not from this class's constructor.
void LivePagePlayer::start() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = AssetHelper::commonAppBar(nullptr, {}, this);
    column->addWidget(m_appBar);
    m_playerColumn = new QWidget(this);
    m_playerColumn->setObjectName(u"livePlayerColumn"_qs);
    auto* playerColumn = new QVBoxLayout(m_playerColumn);
    playerColumn->setContentsMargins(0, 0, 0, 0);
    playerColumn->setSpacing(0);
    m_player = new AspectStack(aspectRatio(), m_playerColumn);
    // The order of the addLayer calls matters: the page first, then the watermark, the subclass's
    // overlays and the chat over them.
    m_player->addLayer(m_webView);
    m_player->addLayer(new Watermark(false, m_player));
    addOverlays(m_player);
    if (m_enableChat) {
        m_chatOverlay =
            LiveClassPanel::part(anyRoute(LiveChatsRoute{.liveModel = m_model, .overlay = true}), m_player);
        m_chatOverlay->setObjectName(u"liveChatOverlay"_qs);
        m_player->addLayer(m_chatOverlay, Qt::AlignRight | Qt::AlignBottom);
    }
    if (QWidget* preview = LiveClassPanel::previewTimer(m_model, m_player))
        m_player->addLayer(preview, Qt::AlignTop | Qt::AlignHCenter);
    playerColumn->addWidget(m_player, 0, Qt::AlignVCenter);
    const QString classKey = QString::fromStdString(m_model.recordingSchedule.value_or(""));
    m_panel =
        LiveClassPanel::panel(m_model, classKey, classKey, m_enableChat, withHandRaiseCall(), m_playerColumn);
    playerColumn->addWidget(m_panel, 1);
    column->addWidget(m_playerColumn, 1);

    FirebaseHelper::markPresence(m_model.recordingSchedule.value_or(""), true);
    // Comes after the panel and the chat overlay exist, because it sets which of them shows at
    // first.
    relayout();
    requestPage(pageAddress());
}

// Loads once per screen: the flag is not cleared afterwards, so a second call does nothing, even
// with another address.
void LivePagePlayer::requestPage(const QString& address) {
    if (m_pageRequested) return;
    m_pageRequested = true;
    m_webView->load(address, DefaultConfig::playerReferer());
}

void LivePagePlayer::noteFullScreenRequests(bool on) {
    PlayerScreen::request(u"manual mode, no overlays"_qs);
    PlayerScreen::request(u"no preferred orientation"_qs);
    PlayerScreen::request(on ? u"landscape left, landscape right"_qs : u"portrait down, portrait up"_qs);
}

void LivePagePlayer::setFullScreen(bool on) {
    if (on == m_fullScreen) return;
    noteFullScreenRequests(on);
    // Set before relayout(), which reads it through landscapeMode() and perhaps aspectRatio().
    m_fullScreen = on;
    relayout();
}

void LivePagePlayer::relayout() {
    // Before start() there is nothing to arrange. This is the one null check for both player and
    // panel, so an addOverlays() override must not lead here.
    if (!m_player) return;
    const bool landscape = landscapeMode();
    m_player->setAspectRatio(aspectRatio());
    m_panel->setVisible(!landscape);
    if (m_chatOverlay) m_chatOverlay->setVisible(landscape);
    m_playerColumn->setStyleSheet(landscape ? u"#livePlayerColumn { background: black; }"_qs
                                            : u"#livePlayerColumn { background: white; }"_qs);
    onRelayout();
}

}  // namespace app
