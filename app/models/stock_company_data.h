#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// A recently viewed stock company; every member is a text or null (a missing key reads as null).
struct StockCompanyData {
    std::optional<std::string> id;
    std::optional<std::string> link;
    std::optional<std::string> title;
    std::optional<std::string> dateTime;
    std::optional<std::string> deleted;
    std::optional<std::string> enable;

    static StockCompanyData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // "StockCompanyData(id: …, link: …, …)", for logs.
    std::string toString() const;
    bool operator==(const StockCompanyData&) const = default;
};

}  // namespace app
