/*
 * Creates player engines by type name and looks up the frame rate of the enabled video track.
 * registerType() and make() work on one shared registry, which starts with TSMEPlayer under two
 * names.
 */
#include "desktop/tessel/engine/core/media_player_protocol.h"

#include "desktop/tessel/engine/core/ts_me_player.h"
#include "desktop/tessel/engine/core/type_registry.h"

namespace tessel {

namespace {
TypeRegistry<MediaPlayerProtocol::Factory>& playerTypes() {
    // Built on first use, so registering from another file's static initialiser works whatever the
    // initialisation order.
    static TypeRegistry<MediaPlayerProtocol::Factory> instance({
        {"TSMEPlayer", &TSMEPlayer::make},
        {"Tessel.TSMEPlayer", &TSMEPlayer::make},
    });
    return instance;
}
}  // namespace

void MediaPlayerProtocol::registerType(const std::string& name, Factory factory) {
    playerTypes().add(name, std::move(factory));
}

std::unique_ptr<MediaPlayerProtocol> MediaPlayerProtocol::make(const std::string& name, const QUrl& url,
                                                               std::shared_ptr<TSOptions> options) {
    const std::optional<Factory> factory = playerTypes().find(name);
    if (!factory) return nullptr;
    return (*factory)(url, std::move(options));
}

float MediaPlayerProtocol::nominalFrameRate() {
    for (const auto& track : tracks(MediaType::video)) {
        // Null entries and disabled tracks are passed over; the first enabled track decides, even
        // if its rate is 0.
        if (track && track->isEnabled()) return track->nominalFrameRate();
    }
    return 0;
}

}  // namespace tessel
