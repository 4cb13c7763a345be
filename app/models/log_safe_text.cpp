/*
 * Masks web addresses in debug text: logSafeText() replaces a whole value, withLinksHidden() only
 * the matching parts of a line.
 */
#include "app/models/log_safe_text.h"

#include <regex>

namespace app {

std::string logSafeText(const std::optional<std::string>& value) {
    if (!value) return "null";
    if (value->find("://") != std::string::npos) return "<link hidden>";
    return *value;
}

std::string withLinksHidden(const std::string& line) {
    // Built once, on the first call. Whitespace, quotes, angle brackets, a comma, a semicolon or a
    // closing parenthesis end the match and stay in the line.
    static const std::regex link(R"([A-Za-z][A-Za-z0-9+.-]*://[^\s"'<>,;)]*)");
    return std::regex_replace(line, link, "<link hidden>");
}

}  // namespace app
