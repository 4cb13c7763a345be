/*
 * Ties the player views to a host program: it hands both view factories to a registrar, installs
 * the engine types those views need, and keeps the log level that applyBridgeEngineSettings copies
 * into the engine's global settings. Registering the factories does not install the engine types,
 * so registerEngineTypes has to run as well, before a view is created.
 */
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"

#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_me_player.h"
#include "desktop/tessel/views/screen_video_output.h"
#include "desktop/tessel/views/picture_in_picture_window.h"
#include "desktop/tessel/views/ts_picture_in_picture_controller.h"
#include "desktop/tessel_bridge/tessel_bridge_module.h"
#include "desktop/tessel_bridge/tessel_surface_factory.h"
#include "desktop/tessel_bridge/tessel_view_factory.h"
#include "platform/embedder/plugin_registrar.h"

#include <atomic>
#include <memory>

namespace tessel_bridge {

namespace {
// Atomic, so it can be read and set without a lock. A new value reaches the engine at the next
// applyBridgeEngineSettings.
std::atomic<tessel::LogLevel> bridgeLogLevel{tessel::LogLevel::warning};
}  // namespace

void TesselBridgePlugin::registerWith(platform::PluginRegistrar* registrar) {
    platform::BinaryMessenger* messenger = registrar->messenger();
    registrar->registerViewFactory(QLatin1String(kBridgeViewType),
                                   std::make_unique<TesselViewFactory>(messenger));
    registrar->registerViewFactory(QLatin1String(kSurfaceViewType),
                                   std::make_unique<TesselSurfaceFactory>(messenger));
}

void TesselBridgePlugin::registerEngineTypes() {
    tessel::ScreenVideoOutput::registerType();
    tessel::TSPictureInPictureController::registerFactory();
    // The name must stay the one applyBridgeEngineSettings sets as first and second player type.
    tessel::MediaPlayerProtocol::registerType("TSMEPlayer", &tessel::TSMEPlayer::make);
}

tessel::LogLevel TesselBridgePlugin::logLevel() { return bridgeLogLevel.load(); }

void TesselBridgePlugin::setLogLevel(tessel::LogLevel level) { bridgeLogLevel.store(level); }

std::optional<tessel::LogLevel> TesselBridgePlugin::logLevelNamed(const QString& name) {
    using tessel::LogLevel;
    for (LogLevel level : {LogLevel::panic, LogLevel::fatal, LogLevel::error, LogLevel::warning,
                           LogLevel::info, LogLevel::verbose, LogLevel::debug, LogLevel::trace}) {
        const std::string_view text = tessel::description(level);
        // Blanks around the name and its case do not matter: " Debug " matches "debug".
        if (name.trimmed().compare(QLatin1String(text.data(), qsizetype(text.size())), Qt::CaseInsensitive) ==
            0)
            return level;
    }
    return std::nullopt;
}

}  // namespace tessel_bridge
