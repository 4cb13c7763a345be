#pragma once

#include <optional>
#include <string>

#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// One note of a dynamic-notes category: the first four members are required texts, the rest
// texts or absent.
struct DynamicNotesDataModel {
    std::string id;
    std::string title;
    std::string pdfLink;
    std::string saveFlag;
    std::optional<std::string> freeStatus;
    std::optional<std::string> price;
    std::optional<std::string> priceKicker;
    std::optional<std::string> validity;
    std::optional<std::string> purchasedStatus;
    std::optional<std::string> pdfSummaryLink;
    std::optional<std::string> thumbnail;

    static DynamicNotesDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DynamicNotesDataModel&) const = default;
};

}  // namespace app

// Cards receive their item inside their arguments.
Q_DECLARE_METATYPE(app::DynamicNotesDataModel)
