/*
 * Hands log records to one replaceable sink. dispatch() leaves the level test to its callers and
 * logs after the logger mutex is released, so a sink may itself call logger(). TSLogSystem() goes
 * to OSLog directly.
 */
#include "desktop/tessel/engine/core/ts_log.h"

#include "desktop/tessel/engine/core/os_log.h"
#include "desktop/tessel/engine/core/tessel_error.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace tessel {

namespace {
// Function-local statics are built on first use, so logging works even while other static objects
// are being initialized.
std::mutex& loggerMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<LogHandler>& loggerSlot() {
    static std::shared_ptr<LogHandler> logger = std::make_shared<OSLog>("Tessel");
    return logger;
}
}  // namespace

std::shared_ptr<LogHandler> TSLogging::logger() {
    std::lock_guard lock(loggerMutex());
    return loggerSlot();
}

void TSLogging::setLogger(std::shared_ptr<LogHandler> logger) {
    std::lock_guard lock(loggerMutex());
    // Null brings the default sink back, so dispatch() can use the sink unchecked.
    loggerSlot() = logger ? std::move(logger) : std::make_shared<OSLog>("Tessel");
}

std::string_view TSLogging::fileName(std::string_view path) {
    // "a/b.cpp" gives "b.cpp". The result is a view into `path` and lives no longer than its text.
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void TSLogging::dispatch(LogLevel level, std::string_view message, const std::source_location& location,
                         std::string_view function) {
    // Copy the sink so that a replacement while logging cannot free it under us.
    const std::shared_ptr<LogHandler> sink = logger();
    sink->log(level, message, fileName(location.file_name()),
              function.empty() ? std::string_view(location.function_name()) : function, location.line());
}

void TSLog(const TesselError& error, const std::source_location& location) {
    if (!TSLogging::passes(LogLevel::error)) return;
    TSLogging::dispatch(LogLevel::error, error.localizedDescription(), location);
}

void TSLogSystem(LogLevel level, const char* format, ...) {
    if (!TSLogging::passes(level)) return;
    char text[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters and the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    OSLog::write(level, text);
}

}  // namespace tessel
