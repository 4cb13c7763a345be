/*
 * Converts the institute record to and from JSON through one field table and renders it as text.
 * The course type needs a codec of its own, since it travels as an id but is held as an enum. Both
 * directions go through that codec, while toString reads the members directly.
 */
#include "app/models/brevanto_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Ids are looked up as text; any other value, like an unknown id, reads as no type.
constexpr json::Codec<std::optional<AvailableCoursesType>> kAvailableCoursesTypeCodec{
    [](const json::Json& map, std::string_view key) -> std::optional<AvailableCoursesType> {
        const json::Json* type = json::member(map, key);
        // The string test must come first: get_ref throws on any other JSON type, whereas a number
        // such as 7 should read as no type.
        if (!type || !type->is_string()) return std::nullopt;
        return availableCoursesTypeFromCode(type->get_ref<const std::string&>());
    },
    [](const std::optional<AvailableCoursesType>& type) {
        // An empty type becomes JSON null, which the reader above turns back into an empty type.
        return type ? json::Json(availableCoursesTypeCode(*type)) : json::Json();
    }};

const json::Fields<BrevantoData> kBrevantoDataFields{
    "app",
    {
        {"name", &BrevantoData::name},
        {"picture", &BrevantoData::picture},
        {"api_url", &BrevantoData::apiUrl},
        {"availableCoursesType", &BrevantoData::availableCoursesType, kAvailableCoursesTypeCodec},
        {"firebase_details", &BrevantoData::firebaseDetails, json::requiredRecord<FirebaseDetails>},
    }};

}  // namespace

BrevantoData BrevantoData::fromJson(const nlohmann::ordered_json& map) {
    return kBrevantoDataFields.read(map);
}

nlohmann::ordered_json BrevantoData::toJson() const { return kBrevantoDataFields.write(*this); }

std::string BrevantoData::toString() const {
    auto shown = [](const std::optional<std::string>& v) { return v ? *v : std::string("null"); };
    // The details are tested even though a read requires them, because a record built in code can
    // still lack them.
    return "BrevantoData{name: " + shown(name) + ", picture: " + shown(picture) +
           ", api_url: " + shown(apiUrl) + ", availableCoursesType: " +
           (availableCoursesType ? availableCoursesTypeCode(*availableCoursesType) : std::string("null")) +
           ", firebase_details: " +
           (firebaseDetails ? firebaseDetails->toJson().dump() : std::string("null")) + "}";
}

}  // namespace app
