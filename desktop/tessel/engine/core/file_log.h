#pragma once

#include "desktop/tessel/engine/core/log_handler.h"

#include <cstdio>
#include <string>

namespace tessel {

// A sink that appends each record as one line to an open file. The owner of the file chooses it
// and keeps it open for as long as this sink is installed.
class FileLog : public LogHandler {
public:
    explicit FileLog(std::FILE* fileHandle);

    void log(LogLevel level, std::string_view message, std::string_view file, std::string_view function,
             unsigned line) override;

    // "MM-dd HH:mm:ss.SSSSSS <level> <file>:<line> <function> | <message>\n" at the current time.
    static std::string format(LogLevel level, std::string_view message, std::string_view file,
                              std::string_view function, unsigned line);

private:
    std::FILE* m_fileHandle;
};

}  // namespace tessel
