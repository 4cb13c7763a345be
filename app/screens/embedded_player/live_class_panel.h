#pragma once

#include <QString>
#include <QWidget>

#include "app/models/live_video_player_model.h"
#include "app/screens/routes/any_route.h"

namespace app {

// The parts of a live class around its player: the live badge, the title with the hand-raise
// request, the live chat, and the live interaction's own widgets (made from their routes, so a
// test's stand-ins take their place).
class LiveClassPanel {
public:
    LiveClassPanel() = delete;

    // The red dot and the bold "Live".
    static QWidget* liveBadge(QWidget* parent = nullptr);
    // The badge, the title row with the hand-raise request, the hand-raise call when asked for,
    // and the chat (keyed `chatKey`) when there is one. The call bar sets the volume of
    // `videoController`, the class video's player, when there is one.
    static QWidget* panel(const LiveVideoPlayerModel& model, const QString& classKey, const QString& chatKey,
                          bool withChat, bool withHandRaiseCall, QWidget* parent = nullptr,
                          QObject* videoController = nullptr);
    // A widget of the live interaction, made from its route.
    static QWidget* part(const AnyRoute& route, QWidget* parent);
    // The free-preview countdown when the model asks for one, else null.
    static QWidget* previewTimer(const LiveVideoPlayerModel& model, QWidget* parent);
    // A cookie for the player page of `model` (none when either half is absent).
    static bool hasCookie(const LiveVideoPlayerModel& model) { return model.cookieKey && model.cookieValue; }
};

}  // namespace app
