#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace platform {

// One voice message from the default microphone (or the given inputs) into an AAC file (.m4a).
// The recording code and the media libraries under it live in a module of their own
// (libplatform_voice_module.so), loaded at the first recording, so a start never maps them.
class VoiceRecording {
public:
    struct Source {
        QString format;  // FFmpeg's input device name ("pulse", "alsa", "lavfi")
        QString device;  // its source
    };
    // `sources`: the inputs tried in order; none for the default microphone.
    explicit VoiceRecording(std::vector<Source> sources = {});
    ~VoiceRecording();
    VoiceRecording(const VoiceRecording&) = delete;
    VoiceRecording& operator=(const VoiceRecording&) = delete;

    // False with the reason in `error` when there is no microphone, or no module.
    bool start(QString* error);
    // The finished file; nothing when none ran or it failed.
    std::optional<QString> stop();
    // Ends the recording and removes its file.
    void cancel();
    bool isRecording() const { return m_recording; }

private:
    std::vector<Source> m_sources;
    void* m_capture = nullptr;  // the module's recorder, made at the first start
    bool m_recording = false;
};

// The voice module's entry points, in one table.
struct VoiceModuleApi {
    // A recorder over `count` inputs given as format and device pairs (none: the default ones).
    void* (*open)(const QString* formats, const QString* devices, int count);
    bool (*start)(void* capture, QString* error);
    // True with the finished file in `file`.
    bool (*stop)(void* capture, QString* file);
    void (*cancel)(void* capture);
    void (*close)(void* capture);
};
using VoiceModuleEntry = const VoiceModuleApi* (*)();
inline constexpr const char* kVoiceModuleName = "velmora_voice_module";

}  // namespace platform
