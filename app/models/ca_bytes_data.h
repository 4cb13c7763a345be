#pragma once

#include <QDateTime>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One news picture of the current-affairs bytes; every key is required.
struct CaBytesData {
    std::string id;
    std::string language;
    std::string imageUrl;
    QDateTime addedOn;

    static CaBytesData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CaBytesData&) const = default;
};

}  // namespace app
