#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One quality of a recorded lecture whose link arrives enciphered; the path stays enciphered here.
struct CourseRecordedEncryptedLink {
    std::string key;
    std::string quality;
    std::string path;

    // All three members are required texts.
    static CourseRecordedEncryptedLink fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    std::string toString() const;
    bool operator==(const CourseRecordedEncryptedLink&) const = default;
};

}  // namespace app
