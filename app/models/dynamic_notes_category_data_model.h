#pragma once

#include <optional>
#include <string>

#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// A dynamic-notes category; a missing name is the empty text.
struct DynamicNotesCategoryDataModel {
    std::string category;

    static DynamicNotesCategoryDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DynamicNotesCategoryDataModel&) const = default;
};

}  // namespace app

// Cards receive their item inside their arguments.
Q_DECLARE_METATYPE(app::DynamicNotesCategoryDataModel)
