/*
 * Runs the voice engine through one call and keeps the class video's volume opposite to the
 * microphone. Taps and the admin's mute both go through muteUser and muteVideoStream, always as a
 * pair. Once end() has run, taps and mute changes no longer reach the engine.
 */
#include "app/blocs/live/hand_raise_call.h"

#include <QTimer>

namespace app {

HandRaiseCall::HandRaiseCall(std::unique_ptr<RtcEngine> engine, Permissions& permissions,
                             std::function<void(double)> setVideoVolume,
                             std::function<void(const QString&)> showMessage)
    : m_engine(std::move(engine)),
      m_permissions(permissions),
      m_setVideoVolume(std::move(setVideoVolume)),
      m_showMessage(std::move(showMessage)) {}

// Ends a call still running, which also calls `setVideoVolume`, so what that callback uses must
// still exist here.
HandRaiseCall::~HandRaiseCall() { end(); }

void HandRaiseCall::start(const QString& roomId, const QString& token) {
    (void)m_permissions.requestMicrophone();  // asked for; the call goes on either way
    m_engine->initialize();
    m_engine->enableAudio();
    m_engine->setBroadcaster();
    m_engine->joinChannel(roomId, token);
}

void HandRaiseCall::adminMuteChanged(bool muted) {
    m_adminMuted = muted;
    // Lifting the admin's mute only clears the flag; the microphone stays off until the student
    // taps.
    if (!muted || m_ended) return;
    muteUser(true);
    muteVideoStream(false);
    // `m_timers` is the timer's context, so destroying the call cancels a notice still waiting.
    QTimer::singleShot(kAdminMuteNoticeDelayMs, &m_timers, [this] {
        if (!m_ended && m_showMessage) m_showMessage(u"You have been muted by the Admin"_qs);
    });
}

// With the microphone live, a tap mutes it and sets the video to 1.0. Muted by the admin, it only
// shows the message. Otherwise it opens the microphone and sets the video to 0.0.
void HandRaiseCall::tapMute() {
    if (m_ended) return;
    if (!m_muted) {
        muteUser(true);
        muteVideoStream(false);
    } else if (m_adminMuted) {
        if (m_showMessage) m_showMessage(u"You have been muted by Admin"_qs);
    } else {
        muteUser(false);
        muteVideoStream(true);
    }
}

void HandRaiseCall::end() {
    // The destructor calls this again after an explicit end; the flag keeps the engine from being
    // released twice.
    if (m_ended) return;
    m_ended = true;
    muteVideoStream(false);
    m_engine->leaveChannel();
    m_engine->release();
}

void HandRaiseCall::muteUser(bool mute) {
    m_engine->muteLocalAudioStream(mute);
    m_muted = mute;
    m_engine->adjustRecordingSignalVolume(mute ? 0 : 100);
    m_engine->enableLocalAudio(!mute);
}

void HandRaiseCall::muteVideoStream(bool mute) {
    // The player takes volumes from 0 to 1; "unmuted" is full volume.
    if (m_setVideoVolume) m_setVideoVolume(mute ? 0.0 : 1.0);
}

}  // namespace app
