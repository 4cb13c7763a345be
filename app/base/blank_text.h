#pragma once

#include <QString>

namespace app {

// Blank: absent (a null text), empty, or only white space.
inline bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace app
