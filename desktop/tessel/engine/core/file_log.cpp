/*
 * Writes log records as timestamped lines to a C stream. log() builds the line with format(),
 * drops it unless it is valid UTF-8, then writes and flushes it. The stream is borrowed and is not
 * closed here; with a null stream log() does nothing.
 */
#include "desktop/tessel/engine/core/file_log.h"

#include <QStringDecoder>
#include <chrono>
#include <ctime>

namespace tessel {

namespace {

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part within the second: 12.000345 s leaves 345, printed as
    // 000345.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm local{};
    // Fills a local struct, where localtime() would share one static buffer between threads that
    // log at once.
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d:%02d.%06lld", local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec, static_cast<long long>(micros));
    return text;
}

bool isUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() returns a lazy proxy; converting it to a QString runs the decoder, so hasError() is
    // meaningful only after this line, though the string itself is not used.
    const QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

}  // namespace

FileLog::FileLog(std::FILE* fileHandle) : m_fileHandle(fileHandle) {}

std::string FileLog::format(LogLevel level, std::string_view message, std::string_view file,
                            std::string_view function, unsigned line) {
    std::string text = timestamp();
    text.append(" ").append(description(level)).append(" ");
    text.append(file).append(":").append(std::to_string(line)).append(" ");
    text.append(function).append(" | ").append(message).append("\n");
    return text;
}

void FileLog::log(LogLevel level, std::string_view message, std::string_view file, std::string_view function,
                  unsigned line) {
    if (!m_fileHandle) return;
    const std::string text = format(level, message, file, function, line);
    // A record that is not valid text would corrupt the file for its readers: drop it.
    if (!isUtf8(text)) return;
    // One write per record (the stream's own lock keeps lines whole across threads).
    std::fwrite(text.data(), 1, text.size(), m_fileHandle);
    // Hands each record to the system at once, so it is not lost in the stream's buffer if the
    // process crashes.
    std::fflush(m_fileHandle);
}

}  // namespace tessel
