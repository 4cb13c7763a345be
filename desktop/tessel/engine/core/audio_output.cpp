/*
 * Creates audio outputs by name: a registry starts with two built-in types, `registerType` adds to
 * it, and `make` calls the factory it finds and hands the new output to the caller.
 */
#include "desktop/tessel/engine/core/audio_output.h"

#include "desktop/tessel/engine/core/type_registry.h"
#include "desktop/tessel/engine/output/audio_engine_player.h"
#include "desktop/tessel/engine/output/null_audio_output.h"

namespace tessel {

namespace {
std::unique_ptr<AudioOutput> makeAudioEnginePlayer() { return std::make_unique<AudioEnginePlayer>(); }

TypeRegistry<AudioOutput::Factory>& audioOutputTypes() {
    // Built on first use, so a type can be registered even during static initialisation.
    static TypeRegistry<AudioOutput::Factory> instance({
        {"AudioEnginePlayer", &makeAudioEnginePlayer},
        {"NullAudioOutput", [] { return std::unique_ptr<AudioOutput>(std::make_unique<NullAudioOutput>()); }},
    });
    return instance;
}
}  // namespace

void AudioOutput::registerType(const std::string& name, Factory factory) {
    audioOutputTypes().add(name, std::move(factory));
}

std::unique_ptr<AudioOutput> AudioOutput::make(const std::string& name) {
    // The platform's other audio outputs all are the one device here.
    const std::optional<Factory> factory = audioOutputTypes().find(name);
    // Only a missing name falls back; a found factory's result is passed on unchanged.
    return factory ? (*factory)() : makeAudioEnginePlayer();
}

}  // namespace tessel
