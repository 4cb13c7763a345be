/*
 * Maps the full user profile to and from JSON. One table pairs each key with its member, and both
 * directions run through it, so a key added or renamed there changes reading and writing at once.
 */
#include "app/models/user_profile.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Row order is the order of the written keys. The member's type decides what a row accepts: the
// std::optional members `state` and `aadharImage` may be missing, the plain texts may not, and
// `isBlank` needs a JSON boolean rather than a text such as "0".
const json::Fields<UserProfile> kUserProfileFields{"user profile",
                                                   {
                                                       {"id", &UserProfile::id},
                                                       {"name", &UserProfile::name},
                                                       {"email", &UserProfile::email},
                                                       {"phone", &UserProfile::phone},
                                                       {"password", &UserProfile::password},
                                                       {"username", &UserProfile::username},
                                                       {"photo", &UserProfile::photo},
                                                       {"state", &UserProfile::state},
                                                       {"district", &UserProfile::district},
                                                       {"info_1", &UserProfile::info1},
                                                       {"info_2", &UserProfile::info2},
                                                       {"info_3", &UserProfile::info3},
                                                       {"info_4", &UserProfile::info4},
                                                       {"info_5", &UserProfile::info5},
                                                       {"refer_credits", &UserProfile::referCredits},
                                                       {"datetime", &UserProfile::datetime},
                                                       {"aadhar_image", &UserProfile::aadharImage},
                                                       {"aadhar_status", &UserProfile::aadharStatus},
                                                       {"is_blank", &UserProfile::isBlank},
                                                       {"refer_code", &UserProfile::referCode},
                                                   }};

}  // namespace

// One missing required key or wrong type fails the whole read; no partly filled profile is
// returned.
UserProfile UserProfile::fromJson(const nlohmann::ordered_json& map) { return kUserProfileFields.read(map); }

// The password has a row like the others, so it is part of this output; code that stores the
// profile has to leave it out itself.
nlohmann::ordered_json UserProfile::toJson() const { return kUserProfileFields.write(*this); }

}  // namespace app
