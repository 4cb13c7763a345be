/*
 * Maps one JSON key to one optional text through a table that both fromJson and toJson use.
 */
#include "app/models/firebase_details.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The key must keep this exact spelling, capitals included, because JSON keys are case-sensitive;
// "databaseUrl" would not match.
const json::Fields<FirebaseDetails> kFirebaseDetailsFields{"firebase_details",
                                                           {
                                                               {"databaseURL", &FirebaseDetails::databaseURL},
                                                           }};

}  // namespace

FirebaseDetails FirebaseDetails::fromJson(const nlohmann::ordered_json& map) {
    return kFirebaseDetailsFields.read(map);
}

nlohmann::ordered_json FirebaseDetails::toJson() const { return kFirebaseDetailsFields.write(*this); }

}  // namespace app
