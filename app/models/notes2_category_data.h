#pragma once

#include <optional>
#include <string>

#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// A notes category; its name is also its key in requests.
struct Notes2CategoryData {
    std::optional<std::string> category;

    static Notes2CategoryData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Notes2CategoryData&) const = default;
};

}  // namespace app

// Cards receive their item inside their arguments.
Q_DECLARE_METATYPE(app::Notes2CategoryData)
