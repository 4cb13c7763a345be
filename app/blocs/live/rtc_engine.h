#pragma once

#include <memory>

#include <QString>

namespace app {

// The voice engine of a hand-raise call. This build has no voice service: the engine made by
// createRtcEngine does nothing, and every call completes at once.
class RtcEngine {
public:
    virtual ~RtcEngine() = default;
    // Start-up, in this order.
    virtual void initialize() = 0;
    virtual void enableAudio() = 0;
    virtual void setBroadcaster() = 0;
    virtual void joinChannel(const QString& roomId, const QString& token) = 0;
    // Muting: the first before the mute flag changes, the other two after it.
    virtual void muteLocalAudioStream(bool muted) = 0;
    virtual void adjustRecordingSignalVolume(int volume) = 0;
    virtual void enableLocalAudio(bool enabled) = 0;
    // Closing, in this order.
    virtual void leaveChannel() = 0;
    virtual void release() = 0;
};

class NoOpRtcEngine : public RtcEngine {
public:
    void initialize() override {}
    void enableAudio() override {}
    void setBroadcaster() override {}
    void joinChannel(const QString&, const QString&) override {}
    void muteLocalAudioStream(bool) override {}
    void adjustRecordingSignalVolume(int) override {}
    void enableLocalAudio(bool) override {}
    void leaveChannel() override {}
    void release() override {}
};

inline std::unique_ptr<RtcEngine> createRtcEngine() { return std::make_unique<NoOpRtcEngine>(); }

// The platform's permission service. On this desktop the microphone is always granted and there
// is no settings page of the app to open.
class Permissions {
public:
    virtual ~Permissions() = default;
    virtual bool requestMicrophone() { return true; }
    virtual void openAppSettings() {}
};

}  // namespace app
