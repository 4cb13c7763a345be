#pragma once

#include <QString>

namespace app {

// The platform's package information: the program sets its version and domain at start.
struct PackageInfo {
    QString version;      // "1.0.0"
    QString packageName;  // reverse-domain identifier; empty when the program names none

    // Throws std::runtime_error when the program declared no version.
    static PackageInfo fromPlatform();
};

}  // namespace app
