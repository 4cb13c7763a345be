/*
 * Creates video outputs by name from one process-wide factory table, which starts with the null
 * output and falls back to it for unknown names.
 */
#include "desktop/tessel/engine/core/video_output.h"

#include "desktop/tessel/engine/core/type_registry.h"
#include "desktop/tessel/engine/output/null_video_output.h"

namespace tessel {

namespace {
std::unique_ptr<VideoOutput> makeNullVideoOutput(std::shared_ptr<TSOptions> options) {
    auto output = std::make_unique<NullVideoOutput>();
    output->setOptions(std::move(options));
    return output;
}

TypeRegistry<VideoOutput::Factory>& videoOutputTypes() {
    // Built on the first call, so a registration made during static initialisation also finds it
    // ready.
    static TypeRegistry<VideoOutput::Factory> instance({{"NullVideoOutput", &makeNullVideoOutput}});
    return instance;
}
}  // namespace

// Registering a name again replaces its factory, the built-in one included.
void VideoOutput::registerType(const std::string& name, Factory factory) {
    videoOutputTypes().add(name, std::move(factory));
}

std::unique_ptr<VideoOutput> VideoOutput::make(const std::string& name, std::shared_ptr<TSOptions> options) {
    // The screen's output registers itself once its view exists; until then video plays unseen.
    const std::optional<Factory> factory = videoOutputTypes().find(name);
    // The factory is a copy, so it runs after the registry's lock is released.
    return factory ? (*factory)(std::move(options)) : makeNullVideoOutput(std::move(options));
}

}  // namespace tessel
