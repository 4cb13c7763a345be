/*
 * Maps raw numbers to log levels, and levels to their text and system log type. The mappings are
 * stateless switches and range checks.
 */
#include "desktop/tessel/engine/core/log_level.h"

namespace tessel {

std::optional<LogLevel> logLevelFromRaw(int32_t raw) {
    // Valid levels are the multiples of 8 from 0 to 56: 24 gives warning, while 25, -8 and 64 give
    // no value.
    if (raw < 0 || raw > 56 || raw % 8 != 0) return std::nullopt;
    return static_cast<LogLevel>(raw);
}

std::string_view description(LogLevel level) {
    switch (level) {
        case LogLevel::panic:
            return "panic";
        case LogLevel::fatal:
            return "fault";
        case LogLevel::error:
            return "error";
        case LogLevel::warning:
            return "warning";
        case LogLevel::info:
            return "info";
        case LogLevel::verbose:
            return "verbose";
        case LogLevel::debug:
            return "debug";
        case LogLevel::trace:
            return "trace";
    }
    // Reached only by a value that matches no enumerator, which a cast from an integer can
    // produce.
    return "unknown";
}

// Several levels share a type, so the level cannot be recovered from the result. OSLog::write()
// chooses its Qt severity by it.
SystemLogType logType(LogLevel level) {
    switch (level) {
        case LogLevel::panic:
        case LogLevel::fatal:
            return SystemLogType::fault;
        case LogLevel::error:
            return SystemLogType::error;
        case LogLevel::warning:
            return SystemLogType::debug;
        case LogLevel::info:
        case LogLevel::verbose:
        case LogLevel::debug:
            return SystemLogType::info;
        case LogLevel::trace:
            return SystemLogType::defaultType;
    }
    return SystemLogType::defaultType;
}

}  // namespace tessel
