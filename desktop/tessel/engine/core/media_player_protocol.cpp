#include "desktop/tessel/engine/core/media_player_protocol.h"

#include <map>
#include <mutex>

namespace tessel {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, MediaPlayerProtocol::Factory> factories;
};
Registry& registry() {
    static Registry instance;
    return instance;
}
}  // namespace

void MediaPlayerProtocol::registerType(const std::string& name, Factory factory) {
    Registry& types = registry();
    std::lock_guard lock(types.mutex);
    types.factories[name] = std::move(factory);
}

std::unique_ptr<MediaPlayerProtocol> MediaPlayerProtocol::make(const std::string& name, const QUrl& url,
                                                               std::shared_ptr<TSOptions> options) {
    Factory factory;
    {
        Registry& types = registry();
        std::lock_guard lock(types.mutex);
        const auto found = types.factories.find(name);
        if (found == types.factories.end()) return nullptr;
        factory = found->second;
    }
    return factory(url, std::move(options));
}

float MediaPlayerProtocol::nominalFrameRate() {
    for (const auto& track : tracks(MediaType::video)) {
        if (track && track->isEnabled()) return track->nominalFrameRate();
    }
    return 0;
}

}  // namespace tessel
