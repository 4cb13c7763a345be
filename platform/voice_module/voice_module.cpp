/*
 * Exposes VoiceCapture as a table of plain functions, reached through one exported C symbol. The
 * open function makes the opaque handle that start, stop and cancel work on, and the close
 * function deletes it, so no handle may be used after that.
 */
#include "platform/embedder/voice_recording.h"
#include "platform/voice/voice_capture.h"

namespace {

using platform::VoiceCapture;

// `formats` and `devices` run in parallel and must each hold `count` items; with a count of zero
// neither is read.
void* openCapture(const QString* formats, const QString* devices, int count) {
    std::vector<VoiceCapture::Source> sources;
    for (int i = 0; i < count; ++i) sources.push_back({formats[i].toStdString(), devices[i].toStdString()});
    if (sources.empty()) sources = VoiceCapture::defaultSources();
    return new VoiceCapture(std::move(sources));
}

bool startCapture(void* capture, QString* error) { return static_cast<VoiceCapture*>(capture)->start(error); }

// Without a finished recording `file` keeps its old value.
bool stopCapture(void* capture, QString* file) {
    const std::optional<QString> done = static_cast<VoiceCapture*>(capture)->stop();
    if (done && file) *file = *done;
    return done.has_value();
}

void cancelCapture(void* capture) { static_cast<VoiceCapture*>(capture)->cancel(); }

void closeCapture(void* capture) { delete static_cast<VoiceCapture*>(capture); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::VoiceModuleApi* velmora_voice_module() {
    static const platform::VoiceModuleApi api{openCapture, startCapture, stopCapture, cancelCapture,
                                              closeCapture};
    return &api;
}
