#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// Placeholders the database replaces when it applies a write.
class ServerValue {
public:
    static nlohmann::ordered_json timestamp() { return {{".sv", "timestamp"}}; }
    static nlohmann::ordered_json increment(int64_t by) { return {{".sv", {{"increment", by}}}}; }
    static nlohmann::ordered_json increment(double by) { return {{".sv", {{"increment", by}}}}; }
};

}  // namespace platform
