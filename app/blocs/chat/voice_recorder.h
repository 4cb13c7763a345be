#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace app {

// Records one voice message from the default microphone into an AAC file (.m4a). Only one
// recording runs at a time.
class VoiceRecorder {
public:
    virtual ~VoiceRecorder() = default;

    // Starts a recording; false with the reason in `error` when there is no microphone or device.
    virtual bool start(QString* error) = 0;
    // Ends the recording and answers the finished file; nothing when none was running or it failed.
    virtual std::optional<QString> stop() = 0;
    // Ends the recording and throws the file away.
    virtual void cancel() = 0;
    virtual bool isRecording() const = 0;
    // Told whenever recording starts or stops.
    std::function<void(bool recording)> onRecordingChanged;
};

}  // namespace app
