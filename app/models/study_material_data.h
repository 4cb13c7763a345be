#pragma once

#include <optional>
#include <string>

#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// One e-book, note, syllabus or external book of the study-material lists; every member is
// a text or absent ("free_status" and "purchased_status" are on at "1").
struct StudyMaterialData {
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> image;
    std::optional<std::string> pdfLink;
    std::optional<std::string> demoPdf;
    std::optional<std::string> freeStatus;
    std::optional<std::string> price;
    std::optional<std::string> saveFlag;
    std::optional<std::string> bharatEmiPrice;
    std::optional<std::string> purchasedStatus;
    std::optional<std::string> pdfSummaryLink;
    std::optional<std::string> thumbnail;

    static StudyMaterialData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const StudyMaterialData&) const = default;
};

}  // namespace app

// Cards receive their item inside their arguments.
Q_DECLARE_METATYPE(app::StudyMaterialData)
