/*
 * Passes log records to Qt's logging under one category. log() formats a record into a single text
 * with the sink's label, and write() picks the Qt severity from the level's system log type.
 */
#include "desktop/tessel/engine/core/os_log.h"

#include <QLoggingCategory>

namespace tessel {

namespace {
Q_LOGGING_CATEGORY(tesselLog, "tessel")
}  // namespace

OSLog::OSLog(std::string label) : m_label(std::move(label)) {}

// Unlike FileLog::format(), this adds neither a timestamp nor a line end.
std::string OSLog::format(LogLevel level, std::string_view message, std::string_view file,
                          std::string_view function, unsigned line) const {
    std::string text;
    // The 48 extra bytes leave room for level, label, line number and separators. It is only a
    // hint: a longer text still grows the string.
    text.reserve(message.size() + file.size() + function.size() + 48);
    text.append(description(level)).append(" ").append(m_label).append(": ");
    text.append(file).append(":").append(std::to_string(line)).append(" ");
    text.append(function).append(" | ").append(message);
    return text;
}

void OSLog::log(LogLevel level, std::string_view message, std::string_view file, std::string_view function,
                unsigned line) {
    write(level, format(level, message, file, function, line));
}

void OSLog::write(LogLevel level, const std::string& text) {
    // The text is passed as a "%s" argument, so a percent sign in a message is not read as a
    // format directive.
    const char* data = text.c_str();
    switch (logType(level)) {
        case SystemLogType::fault:
        case SystemLogType::error:
            qCCritical(tesselLog, "%s", data);
            break;
        case SystemLogType::debug:
            qCDebug(tesselLog, "%s", data);
            break;
        case SystemLogType::info:
        case SystemLogType::defaultType:
            qCInfo(tesselLog, "%s", data);
            break;
    }
}

}  // namespace tessel
