#pragma once

#include <optional>
#include <string>

#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// One notes PDF of a category; every member a text or absent. "purchased_status" keeps the text
// form of whatever the server sends ("1" and 1 both mean bought).
struct Notes2Pdfdata {
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> pdfLink;
    std::optional<std::string> demoPdf;
    std::optional<std::string> saveFlag;
    std::optional<std::string> freeStatus;
    std::optional<std::string> mrp;
    std::optional<std::string> price;
    std::optional<std::string> image;
    std::optional<std::string> priceKicker;
    std::optional<std::string> validity;
    std::optional<std::string> purchasedStatus;
    std::optional<std::string> pdfSummaryLink;

    static Notes2Pdfdata fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Notes2Pdfdata&) const = default;
};

}  // namespace app

// Cards receive their item inside their arguments.
Q_DECLARE_METATYPE(app::Notes2Pdfdata)
