/*
 * Holds one course doubt as plain values, with a reader that builds it from a JSON object and a
 * writer that turns it back into one.
 */
#pragma once

#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One doubt of a course; every member is required.
struct DoubtData {
    std::string id;
    std::string doubt;
    std::string examId;
    std::string userId;
    std::string userName;
    std::string courseId;
    std::string teacherId;
    std::string teacherName;
    std::string image;
    std::string status;
    std::string timestamp;
    QDateTime datetime;

    static DoubtData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // Compares member by member, so doubts that differ only in the timestamp text are unequal even
    // when their datetime matches.
    bool operator==(const DoubtData&) const = default;
};

}  // namespace app
