#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "app/blocs/live/rtc_engine.h"

namespace app {

// The running call of an accepted hand raise, as its call bar drives it: the voice engine, the
// student's mute and the class video's volume. While the student's microphone is live the video
// is silent; while it is muted the video plays at full volume. The video's volume is left alone
// when the call starts, and always when there is no video (no `setVideoVolume`).
class HandRaiseCall {
public:
    static constexpr int kAdminMuteNoticeDelayMs = 1000;

    HandRaiseCall(std::unique_ptr<RtcEngine> engine, Permissions& permissions,
                  std::function<void(double)> setVideoVolume,
                  std::function<void(const QString&)> showMessage);
    ~HandRaiseCall();

    void start(const QString& roomId, const QString& token);
    // The admin's mute as the database reports it.
    void adminMuteChanged(bool muted);
    void tapMute();
    void end();

    bool muted() const { return m_muted; }

private:
    void muteUser(bool mute);
    void muteVideoStream(bool mute);

    std::unique_ptr<RtcEngine> m_engine;
    Permissions& m_permissions;
    std::function<void(double)> m_setVideoVolume;
    std::function<void(const QString&)> m_showMessage;
    bool m_muted = false;
    bool m_adminMuted = false;
    bool m_ended = false;
    QObject m_timers;
};

}  // namespace app
