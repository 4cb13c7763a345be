/*
 * Sends player commands over the channel and passes state changes on as signals. play() and
 * pause() record the new state at once, without waiting for the player, while seekTo() and
 * jumpToLive() leave the position as it is until reportPosition() is called. After dispose() the
 * fields are still written, only the signals stop.
 */
#include "app/screens/system_player/av_player_controller.h"

namespace app {

AVPlayerController::AVPlayerController(QObject* parent) : QObject(parent) {}

void AVPlayerController::setPlaying(bool playing) {
    isPlaying = playing;
    if (m_disposed) return;
    Q_EMIT playingStateStream(playing);
    Q_EMIT changed();
}

void AVPlayerController::play() {
    if (!channel) return;
    channel->invokeMethod(u"play"_qs, {}, {});
    setPlaying(true);
}

void AVPlayerController::pause() {
    if (!channel) return;
    channel->invokeMethod(u"pause"_qs, {}, {});
    setPlaying(false);
}

void AVPlayerController::seekTo(double seconds) {
    if (!channel || !seekEnabled) return;
    channel->invokeMethod(u"seekTo"_qs, platform::EncodableValue::Map{{u"seconds"_qs, seconds}}, {});
}

void AVPlayerController::jumpToLive() {
    if (!channel) return;
    channel->invokeMethod(u"jumpToLive"_qs, {}, {});
}

void AVPlayerController::reportPosition(double seconds) {
    position = seconds;
    if (m_disposed) return;
    Q_EMIT positionStream(seconds);
    Q_EMIT changed();
}

void AVPlayerController::reportError(std::optional<QString> message) {
    // An empty optional clears the error, and listeners hear of that too.
    errorMessage = std::move(message);
    if (m_disposed) return;
    Q_EMIT errorStream(errorMessage);
    Q_EMIT changed();
}

void AVPlayerController::notifyListeners() {
    if (!m_disposed) Q_EMIT changed();
}

void AVPlayerController::dispose() {
    // The flag silences later calls, and disconnect() without arguments also drops the connections
    // made to this object's signals.
    m_disposed = true;
    disconnect();
}

}  // namespace app
