#pragma once

#include <QDateTime>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One news digest: "type" "1" is a daily one, "2" a monthly one; every key is required.
struct CaDailyMonthlyData {
    std::string id;
    std::string title;
    std::string titleHi;
    QDateTime dateAndTime;
    std::string pdfLink;
    std::string type;
    std::string enable;

    static CaDailyMonthlyData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CaDailyMonthlyData&) const = default;
};

}  // namespace app
