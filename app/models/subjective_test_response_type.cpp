/*
 * Maps between the response type enum, its short lower-case codes and its printable name. The
 * switch in code() is the one place the codes are written down: fromJson() searches by it and
 * toString() appends it to a fixed prefix, so reading and printing can't drift apart.
 */
#include "app/models/subjective_test_response_type.h"

#include <QString>

#include "app/models/json_read.h"

namespace app {

std::optional<SubjectiveTestResponseType> SubjectiveTestResponseTypes::fromJson(
    const nlohmann::ordered_json& value) {
    if (value.is_null()) return std::nullopt;
    // Lower-casing makes "PDF" and "Pdf" both match "pdf". The local name hides the static code(),
    // hence the qualified call in the loop.
    const std::string code = QString::fromStdString(json::textForm(value)).toLower().toStdString();
    // A type added to the enum must join this list as well as the switch, or its code reads as
    // none.
    for (const auto type :
         {SubjectiveTestResponseType::pdf, SubjectiveTestResponseType::text, SubjectiveTestResponseType::qna})
        if (code == SubjectiveTestResponseTypes::code(type)) return type;
    return std::nullopt;
}

const char* SubjectiveTestResponseTypes::code(SubjectiveTestResponseType type) {
    switch (type) {
        case SubjectiveTestResponseType::pdf:
            return "pdf";
        case SubjectiveTestResponseType::text:
            return "text";
        case SubjectiveTestResponseType::qna:
            return "qna";
    }
    // Reached only by a value outside the three enumerators.
    return "pdf";
}

std::string SubjectiveTestResponseTypes::toString(SubjectiveTestResponseType type) {
    return std::string("SubjectiveTestResponseType.") + code(type);
}

}  // namespace app
