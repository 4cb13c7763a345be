#pragma once

#include "desktop/tessel/engine/core/log_level.h"

#include <string_view>

namespace tessel {

// A sink of engine log records. Called from any engine thread, also several at once.
class LogHandler {
public:
    virtual ~LogHandler() = default;
    virtual void log(LogLevel level, std::string_view message, std::string_view file,
                     std::string_view function, unsigned line) = 0;
};

}  // namespace tessel
