/*
 * Reads and writes the signed-in user's record, and builds one from an OtpSignInUserModel. That
 * second route turns the user into JSON and passes it to fromJson, so both share the key table and
 * its requirements. Only the photo has its own codec, because a missing key and a null mean
 * different things there.
 */
#include "app/models/sign_in_data.h"

#include "app/models/json_fields.h"
#include "app/models/otp_sign_in_user_model.h"

namespace app {
namespace {

// The half-registered user is stored without "photo"; it reads back as no photo yet, while an
// explicit null stays null.
constexpr json::Codec<std::optional<std::string>> kPhotoCodec{
    [](const json::Json& map, std::string_view key) {
        // Three inputs give three results: no key gives an empty text, null gives an unset
        // optional, and a text is kept. The contains() test comes first because an unset optional
        // alone could not separate the first two.
        return map.contains(key) ? json::optText(map, key) : std::optional<std::string>("");
    },
    &json::textOrNull};

const json::Fields<SignInData> kSignInDataFields{"user data",
                                                 {
                                                     {"userid", &SignInData::userid},
                                                     {"token", &SignInData::token},
                                                     {"email", &SignInData::email},
                                                     {"phone", &SignInData::phone},
                                                     {"photo", &SignInData::photo, kPhotoCodec},
                                                     {"name", &SignInData::name},
                                                     {"username", &SignInData::username},
                                                     {"state", &SignInData::state},
                                                     {"app_category", &SignInData::appCategory},
                                                     {"is_tester", &SignInData::isTester},
                                                     {"report_url", &SignInData::reportUrl},
                                                     {"info_1", &SignInData::info1},
                                                     {"cd", &SignInData::cd},
                                                 }};

}  // namespace

SignInData SignInData::fromJson(const nlohmann::ordered_json& map) { return kSignInDataFields.read(map); }

SignInData SignInData::fromOtpUser(const OtpSignInUserModel& user) {
    // The answer's user has the session record's shape minus "photo", so one reader serves both.
    json::Json map = user.toJson();
    // Any key the table requires has to be present in user.toJson(), otherwise this read fails and
    // no record is made.
    SignInData data = fromJson(map);
    // Set after the read, so a fresh sign-in starts with an empty photo even if the user's JSON
    // comes to hold that key.
    data.photo = "";
    return data;
}

nlohmann::ordered_json SignInData::toJson() const { return kSignInDataFields.write(*this); }

}  // namespace app
