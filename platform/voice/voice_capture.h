#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Records sound from a capture device into an AAC file (.m4a) on a thread of its own. The input
// is a parameter: the desktop's sound server ("pulse", else "alsa", their default source), or
// any input FFmpeg's device layer knows ("lavfi" with a generated tone in tests).
class VoiceCapture {
public:
    struct Source {
        std::string format;  // FFmpeg's input device name
        std::string device;  // its source ("default", a filter graph for "lavfi")
    };
    // The default microphone: the sound server's, else the sound card's.
    static std::vector<Source> defaultSources();

    // Recordings are written into `folder` (the temporary folder when empty).
    explicit VoiceCapture(std::vector<Source> sources = defaultSources(), QString folder = {});
    ~VoiceCapture();
    VoiceCapture(const VoiceCapture&) = delete;
    VoiceCapture& operator=(const VoiceCapture&) = delete;

    // Opens the first source that works and starts recording; false with the reason in `error`
    // when none does (no microphone, no sound server).
    bool start(QString* error);
    // Ends the recording and answers the finished file; nothing when none ran or it failed.
    std::optional<QString> stop();
    // Ends the recording and removes its file.
    void cancel();
    bool isRecording() const { return m_running; }

    // Told on the calling thread when recording starts or stops.
    std::function<void(bool recording)> onRecordingChanged;

    struct Session;

private:
    std::optional<QString> finish();

    std::vector<Source> m_sources;
    QString m_folder;
    std::unique_ptr<Session> m_session;
    std::thread m_thread;
    bool m_running = false;
};

}  // namespace platform
