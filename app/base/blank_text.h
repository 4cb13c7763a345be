#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <QString>

namespace app {

// Blank: absent (a null text), empty, or only white space.
inline bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }
inline bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// An optional text as a QString: absent is the null text.
inline QString textOf(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

}  // namespace app
