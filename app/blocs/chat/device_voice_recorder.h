#pragma once

#include <vector>

#include "app/blocs/chat/voice_recorder.h"
#include "platform/voice/voice_capture.h"

namespace app {

// The voice recorder of this desktop: the default microphone (or the given inputs) through
// platform::VoiceCapture. Whoever makes one links platform_voice (the media libraries), which no
// layer of the app does, so that a start never maps them.
class DeviceVoiceRecorder : public VoiceRecorder {
public:
    explicit DeviceVoiceRecorder(
        std::vector<platform::VoiceCapture::Source> sources = platform::VoiceCapture::defaultSources())
        : m_capture(std::move(sources)) {
        m_capture.onRecordingChanged = [this](bool recording) {
            if (onRecordingChanged) onRecordingChanged(recording);
        };
    }

    bool start(QString* error) override { return m_capture.start(error); }
    std::optional<QString> stop() override { return m_capture.stop(); }
    void cancel() override { m_capture.cancel(); }
    bool isRecording() const override { return m_capture.isRecording(); }

private:
    platform::VoiceCapture m_capture;
};

}  // namespace app
