#pragma once

#include "desktop/tessel/engine/core/log_level.h"

#include <QString>
#include <optional>

namespace platform {
class PluginRegistrar;
}

namespace tessel_bridge {

// The player plug-in: registers the factories of "TSPLayerView" (the player with its controls) and
// "TSVideoSurface" (the bare picture the app draws its own controls over) with the program's view
// registry.
class TesselBridgePlugin {
public:
    static void registerWith(platform::PluginRegistrar* registrar);

    // The video output, picture-in-picture and engine types the player views use; the program
    // calls this once at start, before the first view is made.
    static void registerEngineTypes();

    // The engine log level each new player view sets. Warning by default: at debug FFmpeg's lines
    // carry request headers and stream links.
    static tessel::LogLevel logLevel();
    static void setLogLevel(tessel::LogLevel level);
    // The program's setting of that level, under `logLevelSettingKey`: a level's name ("debug",
    // "info", ...); none for anything else.
    static inline const QString logLevelSettingKey = QStringLiteral("player/logLevel");
    static std::optional<tessel::LogLevel> logLevelNamed(const QString& name);
};

}  // namespace tessel_bridge
