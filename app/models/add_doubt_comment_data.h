#pragma once

#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One comment on a doubt; the image is "" when none is attached.
struct AddDoubtCommentData {
    std::string id;
    std::string doubtId;
    std::string comment;
    std::string userId;
    std::string userName;
    std::string image;
    std::string status;
    std::string timestamp;
    QDateTime datetime;

    static AddDoubtCommentData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AddDoubtCommentData&) const = default;
};

}  // namespace app
