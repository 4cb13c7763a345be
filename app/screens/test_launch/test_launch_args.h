#pragma once

#include <QVariant>

#include <nlohmann/json.hpp>

namespace app {

// Records in the launch screens' registry arguments: JSON text (which keeps the member order the
// records need), or a map.
class TestLaunchArgs {
public:
    TestLaunchArgs() = delete;

    // The object of `value`; an empty object for anything else.
    static nlohmann::ordered_json json(const QVariant& value);
    static QVariant of(const nlohmann::ordered_json& record);
};

}  // namespace app
