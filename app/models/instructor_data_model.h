#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One instructor of a course. The texts must be texts when present; the other members are kept
// as sent (absent for missing or null).
struct InstructorDataModel {
    using Value = std::optional<nlohmann::ordered_json>;
    Value id;
    std::optional<std::string> courseId;
    std::optional<std::string> folderCourses;
    std::optional<std::string> name;
    Value subject;
    std::optional<std::string> image;
    Value sortingparam;
    std::optional<std::string> datetime;
    Value deleted;
    Value subjectName;
    Value subjectLogo;
    Value teacherId;
    Value isPaid;
    Value enable;
    Value examId;

    static InstructorDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const InstructorDataModel&) const = default;
};

}  // namespace app
