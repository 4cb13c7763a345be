#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// clang-format off
#define VELMORA_STUDY_MATERIAL_MODEL_KEYS(X) \
    X(id, "id") X(title, "title") X(titleHi, "title_hi") \
    X(image, "image") X(pdfLink, "pdf_link") X(demoPdf, "demo_pdf") \
    X(category, "category") X(sortingparam, "sortingparam") X(type, "type") \
    X(freeStatus, "free_status") X(enable, "enable") X(saveFlag, "save_flag") \
    X(bharatEmiPrice, "bharat_emi_price") X(price, "price") X(priceKicker, "price_kicker") \
    X(validity, "validity") X(appCategory, "app_category") X(teacherId, "teacher_id") \
    X(discountPrice, "discount_price")
// clang-format on

// The study material sold with a course or in the store: every member kept as received (absent for missing or
// null) and written back unchanged, in the key order above.
struct StudyMaterialModel {
    using Value = std::optional<nlohmann::ordered_json>;
#define VELMORA_RECORD_MEMBER(field, key) Value field;
    VELMORA_STUDY_MATERIAL_MODEL_KEYS(VELMORA_RECORD_MEMBER)
#undef VELMORA_RECORD_MEMBER

    // Fails with JsonReadError only when `map` is not an object.
    static StudyMaterialModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;

    bool operator==(const StudyMaterialModel&) const = default;
};

}  // namespace app
