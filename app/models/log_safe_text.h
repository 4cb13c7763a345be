#pragma once

#include <optional>
#include <string>

namespace app {

// A value as a debug line may show it: "null" when absent, and a hidden mark in place of
// anything that holds a web address (a deciphered stream or page link must not reach a log).
std::string logSafeText(const std::optional<std::string>& value);
// `line` with every web address in it hidden the same way.
std::string withLinksHidden(const std::string& line);

}  // namespace app
