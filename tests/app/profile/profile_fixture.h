#pragma once

#include <string>
#include <vector>

#include "app/helpers/form_validator.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "tests/app/support/sign_in_fixture.h"

namespace profile_test {

using Json = nlohmann::ordered_json;

// The phone rule the app's root gives the profile state machine.
inline bool formPhoneRule(const QString& phone) { return app::FormValidator::isPhoneValid(phone); }

// The sign-in fixture with the sandbox's own profile routes and a stored session of user "42".
class ProfileTest : public signin_test::SignInTest {
public:
    void SetUp() override {
        SignInTest::SetUp();
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        app::LocalRepo::setUserData(app::SignInData::fromJson(user("42", "Asha")));
    }

    // The requests sent to `path` (as routes write it) since the start.
    std::vector<sandbox::RecordedRequest> sentTo(const std::string& path) const {
        std::vector<sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.routePath() == path) found.push_back(request);
        return found;
    }
    // The names of a request's fields in the order sent: its form, else its multipart parts,
    // else its query.
    static std::vector<std::string> keys(const sandbox::RecordedRequest& request) {
        std::vector<std::string> names;
        for (const auto& [name, value] : request.form) names.push_back(name);
        if (names.empty())
            for (const auto& part : request.multipart) names.push_back(part.name);
        if (names.empty())
            for (const auto& [name, value] : request.query) names.push_back(name);
        return names;
    }
    // The stored user, whose phone the fixture's user() gives as "9000000042".
    static constexpr const char* kStoredPhone = "9000000042";
};

}  // namespace profile_test
