#pragma once

#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One exam a doubt can be tagged with.
struct DoubtExamData {
    std::string id;
    std::string examName;
    std::string status;
    QDateTime datetime;

    static DoubtExamData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DoubtExamData&) const = default;
};

}  // namespace app
