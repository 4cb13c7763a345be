/*
 * Maps content kinds to their texts and names through one table. A text is lower-cased and scanned
 * against the rows, with folder as the fallback; the way back finds the row by kind. An unknown
 * text therefore does not survive the round trip: it comes back as "folder".
 */
#include "app/models/course_content_material_type.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace app {
namespace {

using MaterialKind = CourseContentMaterialType;

// The value is matched against lower-cased input, so it must be lower case itself; the name keeps
// the enumerator's spelling for toString.
struct MaterialTypeRow {
    MaterialKind kind;
    std::string_view value;
    std::string_view name;
};

// In the order the texts are compared; folder comes last as every other text's kind.
constexpr std::array<MaterialTypeRow, 11> kMaterialTypes{{
    {MaterialKind::video, "video", "video"},
    {MaterialKind::pdf, "pdf", "pdf"},
    {MaterialKind::test, "test", "test"},
    {MaterialKind::link, "link", "link"},
    {MaterialKind::image, "image", "image"},
    {MaterialKind::quiz, "quiz", "quiz"},
    {MaterialKind::subjectiveTest, "subjective_test", "subjectiveTest"},
    {MaterialKind::omrTest, "omr_test", "omrTest"},
    {MaterialKind::doc, "doc", "doc"},
    {MaterialKind::audio, "audio", "audio"},
    {MaterialKind::folder, "folder", "folder"},
}};

// Relies on every kind having a row, as the search result is dereferenced directly; a new
// enumerator needs one too.
const MaterialTypeRow& materialTypeRow(MaterialKind kind) {
    return *std::find_if(kMaterialTypes.begin(), kMaterialTypes.end(),
                         [kind](const MaterialTypeRow& row) { return row.kind == kind; });
}

}  // namespace

std::string_view materialTypeValue(MaterialKind type) { return materialTypeRow(type).value; }

MaterialKind materialTypeFromString(const std::optional<std::string>& text) {
    if (!text) return MaterialKind::folder;
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "Subjective_Test" becomes "subjective_test" and matches, but "subjectiveTest" becomes
    // "subjectivetest" and ends as folder.
    for (const MaterialTypeRow& row : kMaterialTypes)
        if (row.value == lower) return row.kind;
    return MaterialKind::folder;
}

std::string toString(MaterialKind type) {
    return "CourseContentMaterialType." + std::string(materialTypeRow(type).name);
}

}  // namespace app
