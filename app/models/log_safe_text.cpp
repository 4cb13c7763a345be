#include "app/models/log_safe_text.h"

namespace app {

std::string logSafeText(const std::optional<std::string>& value) {
    if (!value) return "null";
    if (value->find("://") != std::string::npos) return "<link hidden>";
    return *value;
}

}  // namespace app
