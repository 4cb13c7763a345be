#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessel {

// Levels of the engine's log, equal to FFmpeg's log level numbers; least verbose first.
enum class LogLevel : int32_t {
    panic = 0,
    fatal = 8,
    error = 16,
    warning = 24,
    info = 32,
    verbose = 40,
    debug = 48,
    trace = 56,
};

// The types under which the system log files a record.
enum class SystemLogType { fault, error, debug, info, defaultType };

std::optional<LogLevel> logLevelFromRaw(int32_t raw);
// The level's text form ("fault" for `fatal`).
std::string_view description(LogLevel level);
SystemLogType logType(LogLevel level);

}  // namespace tessel
