#pragma once

#include "desktop/tessel/engine/core/log_handler.h"

#include <string>

namespace tessel {

// The default sink: the desktop's system log (Qt's message log, category "tessel", which goes
// to the journal or standard error), one record per call.
class OSLog : public LogHandler {
public:
    explicit OSLog(std::string label);

    const std::string& label() const { return m_label; }
    void log(LogLevel level, std::string_view message, std::string_view file, std::string_view function,
             unsigned line) override;

    // The record text: "<level> <label>: <file>:<line> <function> | <message>".
    std::string format(LogLevel level, std::string_view message, std::string_view file,
                       std::string_view function, unsigned line) const;
    // Writes one text to the system log under the type of `level`.
    static void write(LogLevel level, const std::string& text);

private:
    std::string m_label;
};

}  // namespace tessel
