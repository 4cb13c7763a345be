/*
 * Gathers log lines, each ended by a newline, in one process-wide buffer that grows until cleared.
 */
#include "app/helpers/client_side_logger.h"

namespace app {

ClientSideLogger& ClientSideLogger::instance() {
    static ClientSideLogger logger;
    return logger;
}

void ClientSideLogger::log(const QString& line) {
    if (!m_enabled) return;
    m_buffer += line;
    m_buffer += u'\n';
}

}  // namespace app
