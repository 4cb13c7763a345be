/*
 * Runs a voice recording by forwarding each step to a table of functions from a separately loaded
 * module. The first start() loads the module and opens a recorder, which later starts reuse until
 * the destructor closes it. stop() and cancel() act while m_recording is set, so they rely on an
 * earlier successful start().
 */
#include "platform/embedder/voice_recording.h"

#include "platform/embedder/lazy_module.h"

namespace platform {
namespace {

const VoiceModuleApi* voiceModule(QString* error) {
    static LazyModule module(QStringLiteral("platform_voice_module"));
    auto entry = module.entry<VoiceModuleEntry>(kVoiceModuleName);
    if (!entry) {
        if (error) *error = module.errorString();
        return nullptr;
    }
    return entry();
}

}  // namespace

VoiceRecording::VoiceRecording(std::vector<Source> sources) : m_sources(std::move(sources)) {}

VoiceRecording::~VoiceRecording() {
    if (!m_capture) return;
    const VoiceModuleApi* api = voiceModule(nullptr);
    // A running recording is cancelled before its recorder is closed, so the module gets the two
    // calls in that order.
    if (m_recording) api->cancel(m_capture);
    api->close(m_capture);
}

bool VoiceRecording::start(QString* error) {
    if (m_recording) return true;
    QString reason;
    const VoiceModuleApi* api = voiceModule(&reason);
    if (!api) {
        // Without the module there is no way to the microphone: as on a computer without one.
        if (error) *error = QStringLiteral("Voice messages cannot be recorded here: %1").arg(reason);
        return false;
    }
    if (!m_capture) {
        std::vector<QString> formats, devices;
        // The pairs become two parallel arrays: sources {pulse, a} and {alsa, b} give formats
        // [pulse, alsa] and devices [a, b]. Both arrays end with this block.
        for (const Source& source : m_sources) {
            formats.push_back(source.format);
            devices.push_back(source.device);
        }
        m_capture = api->open(formats.data(), devices.data(), static_cast<int>(m_sources.size()));
    }
    m_recording = api->start(m_capture, error);
    return m_recording;
}

std::optional<QString> VoiceRecording::stop() {
    if (!m_recording) return std::nullopt;
    // Cleared before the module is asked, so a failed stop also leaves the object ready for
    // another start().
    m_recording = false;
    QString file;
    if (!voiceModule(nullptr)->stop(m_capture, &file)) return std::nullopt;
    return file;
}

void VoiceRecording::cancel() {
    if (!m_recording) return;
    m_recording = false;
    voiceModule(nullptr)->cancel(m_capture);
}

}  // namespace platform
