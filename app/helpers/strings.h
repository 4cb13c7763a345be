#pragma once

#include <QString>
#include <optional>

namespace app {

// Two caption helpers of the store and course screens.
class Strings {
public:
    Strings() = delete;

    // "₹" for rupees (also when no currency is given), else the code and a blank.
    static QString rupeeSymbol(const std::optional<QString>& currency = std::nullopt);
    static QString buy(const QString& suffix = {});
};

}  // namespace app
