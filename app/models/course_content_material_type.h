#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The kind of a content item, from its "material_type".
enum class CourseContentMaterialType {
    video,
    pdf,
    test,
    link,
    image,
    quiz,
    subjectiveTest,
    omrTest,
    doc,
    folder,
    audio
};

// The text a kind stands for ("subjective_test" for subjectiveTest, ...).
std::string_view materialTypeValue(CourseContentMaterialType type);
// Compared lower-cased; any other text, and none, is a folder.
CourseContentMaterialType materialTypeFromString(const std::optional<std::string>& text);
// "CourseContentMaterialType." and the kind's name.
std::string toString(CourseContentMaterialType type);

}  // namespace app
