#pragma once

#include "desktop/tessel/engine/core/log_handler.h"

#include <QString>
#include <atomic>
#include <memory>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace tessel {

class TesselError;

// The process-wide gate and sink of the engine's log. The level may change at any time, from any
// thread; the sink is made on first use and may be replaced.
class TSLogging {
public:
    static LogLevel level() { return s_level.load(std::memory_order_relaxed); }
    static void setLevel(LogLevel level) { s_level.store(level, std::memory_order_relaxed); }
    // A record of `level` passes when it is no more verbose than the current level.
    static bool passes(LogLevel level) {
        return static_cast<int32_t>(level) <= static_cast<int32_t>(TSLogging::level());
    }

    // The sink: an `OSLog` labelled "Tessel" until replaced.
    static std::shared_ptr<LogHandler> logger();
    static void setLogger(std::shared_ptr<LogHandler> logger);

    // The last path component of a source file name.
    static std::string_view fileName(std::string_view path);
    // Hands one record to the sink, gate already passed.
    static void dispatch(LogLevel level, std::string_view message, const std::source_location& location,
                         std::string_view function = {});

private:
    static inline std::atomic<LogLevel> s_level{LogLevel::warning};
};

namespace detail {
template <typename T>
std::string logText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, QString>) {
        return value.toStdString();
    } else {
        std::ostringstream stream;
        stream << value;
        return stream.str();
    }
}
}  // namespace detail

// Logs the text of `message()` at `level`; the callback runs only when the level passes.
template <typename Message>
requires std::is_invocable_v<Message>
void TSLog(LogLevel level, Message&& message,
           const std::source_location& location = std::source_location::current()) {
    if (!TSLogging::passes(level)) return;
    TSLogging::dispatch(level, detail::logText(message()), location);
}

// As above with the function text given by the caller.
template <typename Message>
requires std::is_invocable_v<Message>
void TSLog(LogLevel level, std::string_view function, Message&& message,
           const std::source_location& location = std::source_location::current()) {
    if (!TSLogging::passes(level)) return;
    TSLogging::dispatch(level, detail::logText(message()), location, function);
}

// Logs an engine error at level `error` with its description.
void TSLog(const TesselError& error, const std::source_location& location = std::source_location::current());

// Writes a printf-style record straight to the system log, past the replaceable sink.
void TSLogSystem(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tessel
