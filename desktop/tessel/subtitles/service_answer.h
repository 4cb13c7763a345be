#pragma once

// The reading rules the online subtitle services' answers share: included by their sources'
// .cpp files only (it brings the JSON library).
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace tessel::service_answer {

using Json = nlohmann::ordered_json;

// A body that is not JSON, or whose top level is not an object or an array.
class NotJson : public std::runtime_error {
public:
    NotJson() : std::runtime_error("The answer is not a JSON object or array") {}
};

// The body as JSON; throws NotJson.
Json parse(const QByteArray& body);

// The member as a whole number: an integer, a boolean (false 0, true 1) or a number without a
// fraction; none for anything else or a member that is absent.
std::optional<int64_t> integer(const Json& object, const char* key);
// The member as text; none when absent or of another type.
std::optional<QString> text(const Json& object, const char* key);
// The member when it is an array of objects (an empty array counts); none otherwise.
const Json* arrayOfObjects(const Json& object, const char* key);
// Whether every member of every object of the array is text.
bool holdsOnlyTexts(const Json& arrayOfObjects);

}  // namespace tessel::service_answer
