#pragma once

#include <QString>
#include <optional>

#include "app/blocs/chat/voice_recorder.h"

namespace chat_test {

// A microphone for the tests: it records at once and hands over a file named after the
// recording; `available` false, it has no device.
class FakeVoiceRecorder : public app::VoiceRecorder {
public:
    bool available = true;
    bool running = false;
    int started = 0;
    int cancelled = 0;

    bool start(QString* error) override {
        if (!available) {
            *error = QStringLiteral("No microphone was found");
            return false;
        }
        ++started;
        running = true;
        if (onRecordingChanged) onRecordingChanged(true);
        return true;
    }
    std::optional<QString> stop() override {
        if (!running) return std::nullopt;
        running = false;
        if (onRecordingChanged) onRecordingChanged(false);
        return QStringLiteral("/tmp/voice-%1.m4a").arg(started);
    }
    void cancel() override {
        if (!running) return;
        ++cancelled;
        running = false;
        if (onRecordingChanged) onRecordingChanged(false);
    }
    bool isRecording() const override { return running; }
};

}  // namespace chat_test
