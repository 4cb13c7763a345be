/*
 * Sends events to the profile state machine without any screen and checks the states it passes
 * through, the requests it makes and what it stores. Saving takes two steps: InitiateProfileUpdate
 * sorts a change by what it needs, and UpdateProfileData then sends it. An identity document has
 * an event of its own and is also written to the stored profile. Many tests replace the bloc
 * between cases so that a case does not begin in the end state of the last one, while the server
 * and the local storage are shared and have to be reset by hand.
 */
#include <functional>

#include "app/api/request_log.h"
#include "app/blocs/profile/update_profile_bloc.h"
#include "app/models/user_profile.h"
#include "tests/app/profile/profile_fixture.h"

using namespace app;
using testing_support::waitUntil;

namespace profile_test {
namespace {

// The bloc is a shared pointer so that a test can swap in a new one in the middle; the helpers use
// whichever is current.
class UpdateProfileBlocTest : public ProfileTest {
public:
    // Callers pass the length of the list they compare with: two for the usual loading state plus
    // result, one where an answer comes without loading.
    std::vector<std::string> states(UpdateProfileEvent event, std::size_t count) {
        return run(*bloc, std::move(event), count);
    }
    // Builds an event with the old name and phone beside the new ones, so passing "Asha" and
    // kStoredPhone means no change. It reads the stored session when called and dereferences it,
    // so a session must exist by then.
    InitiateProfileUpdate change(const char* newName, const char* newPhone,
                                 std::optional<QString> photo = std::nullopt) const {
        return InitiateProfileUpdate{*LocalRepo::getUserData(),         u"Asha"_qs,
                                     QString::fromLatin1(kStoredPhone), QString::fromLatin1(newName),
                                     QString::fromLatin1(newPhone),     std::move(photo)};
    }

    std::shared_ptr<UpdateProfileBloc> bloc = std::make_shared<UpdateProfileBloc>(network, formPhoneRule);
};

TEST_F(UpdateProfileBlocTest, AChangeIsSortedByWhatItNeeds) {
    // The photo is compared just for cases that end in UpdateOnlyName, the state that carries one.
    // The count of code requests is 0 except for a new valid phone, which must be confirmed first.
    struct Case {
        const char* name;
        InitiateProfileUpdate event;
        std::vector<std::string> states;
        std::optional<QString> photoCarried;
        std::size_t codeRequests;
    };
    // A new photo without a new name also ends in UpdateOnlyName: that state stands for any change
    // that needs no code. A phone that breaks the rule is turned down before a code is asked for.
    const std::vector<Case> cases = {
        {"nothing changed", change("Asha", kStoredPhone), {"UpdateProfileLoading", "NoChanges"}, {}, 0},
        // A blank photo is no new photo.
        {"blank photo", change("Asha", kStoredPhone, u"  "_qs), {"UpdateProfileLoading", "NoChanges"}, {}, 0},
        {"new name", change("Asha Rao", kStoredPhone), {"UpdateProfileLoading", "UpdateOnlyName"}, {}, 0},
        {"new photo only",
         change("Asha", kStoredPhone, u"https://b/p.png"_qs),
         {"UpdateProfileLoading", "UpdateOnlyName"},
         u"https://b/p.png"_qs,
         0},
        // Letter case counts: a name typed in other case is a change.
        {"name in other case",
         change("asha", kStoredPhone),
         {"UpdateProfileLoading", "UpdateOnlyName"},
         {},
         0},
        {"five-digit phone", change("Asha", "98765"), {"UpdateProfileLoading", "InvalidPhoneNumber"}, {}, 0},
        {"new valid phone",
         change("Asha", "9876543210"),
         {"UpdateProfileLoading", "VerifyPhoneForProfileUpdate"},
         {},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are counted per case, so those of the case before must go first.
        server.clearRequests();
        bloc = std::make_shared<UpdateProfileBloc>(network, formPhoneRule);
        EXPECT_EQ(states(c.event, c.states.size()), c.states);
        // The state is a variant; get_if gives null for the other outcomes, and the photo check is
        // then skipped.
        if (const auto* only = std::get_if<UpdateOnlyName>(&bloc->state())) {
            EXPECT_EQ(only->photoUrl, c.photoCarried);
        }
        const auto codes = sentTo("get/sendotpv2");
        ASSERT_EQ(codes.size(), c.codeRequests);
        // Sorting a change must not send it yet, not even when just the name differs. The update
        // waits for an UpdateProfileData event.
        EXPECT_TRUE(sentTo("post/update_profilev3").empty());
        if (c.codeRequests) {
            EXPECT_EQ(keys(codes[0]), (std::vector<std::string>{"phone", "device_id"}));
            EXPECT_EQ(codes[0].queryValue("phone"), std::optional<std::string>("9876543210"));
            // The device id is sent even when it is empty; leaving the key out would give no value
            // here instead of an empty one.
            EXPECT_EQ(codes[0].queryValue("device_id"), std::optional<std::string>(""));
        }
    }
}

TEST_F(UpdateProfileBlocTest, AFailedCodeRequestEndsInAnError) {
    // The HTTP status and the status in the body both say 500.
    answer("GET", "get/sendotpv2", envelope(500, nullptr, "SMS gateway down"), 500);
    EXPECT_EQ(states(change("Asha", "9876543210"), 2),
              (std::vector<std::string>{"UpdateProfileLoading", "UpdateProfileError"}));
    // The test asks for some text to show the user but does not fix its wording.
    EXPECT_FALSE(std::get<UpdateProfileError>(bloc->state()).message.isEmpty());
}

TEST_F(UpdateProfileBlocTest, TheUpdateSendsItsFieldsInOrderAndStoresTheSession) {
    // The values are name, phone, district and photo, in that order. Without a photo the request
    // has no "photo_url" key at all.
    EXPECT_EQ(states(UpdateProfileData{u"Asha Rao"_qs, u"9000000042"_qs, u"Pune"_qs, std::nullopt}, 2),
              (std::vector<std::string>{"UpdateProfileLoading", "UpdateProfileSuccess"}));
    auto sent = sentTo("post/update_profilev3");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(keys(sent[0]), (std::vector<std::string>{"name", "phone", "userid", "district", "mydeviceid",
                                                       "update_type", "devicetoken"}));
    EXPECT_EQ(sent[0].param("update_type"), std::optional<std::string>("PROFILE_UPDATE"));
    EXPECT_EQ(sent[0].param("devicetoken"), std::optional<std::string>("tok-42"));
    EXPECT_EQ(sent[0].param("userid"), std::optional<std::string>("42"));
    const SignInData stored = *LocalRepo::getUserData();
    EXPECT_EQ(stored.name, "Asha Rao");
    // After an update without a photo the stored value is present but empty, which differs from an
    // absent one.
    EXPECT_EQ(stored.photo, std::optional<std::string>(""));

    // With a photo, it comes last and is stored.
    server.clearRequests();
    EXPECT_EQ(states(UpdateProfileData{u"Asha"_qs, u"9000000042"_qs, u""_qs, u"https://b/p.png"_qs}, 2),
              (std::vector<std::string>{"UpdateProfileLoading", "UpdateProfileSuccess"}));
    sent = sentTo("post/update_profilev3");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(keys(sent[0]).back(), "photo_url");
    EXPECT_EQ(LocalRepo::getUserData()->photo, std::optional<std::string>("https://b/p.png"));
}

TEST_F(UpdateProfileBlocTest, FailuresOfTheUpdateEndInAnErrorAndStoreNothing) {
    // The set-up gets the fixture as an argument because the lambdas capture nothing. A case
    // without a message just demands that the error has some text.
    struct Case {
        const char* name;
        std::function<void(UpdateProfileBlocTest&)> setUp;
        std::optional<QString> message;  // the exact text, when the case fixes it
    };
    const std::vector<Case> cases = {
        {"body status 500",
         [](auto& t) {
             // The failure is in the body's status. The text for the user comes from "data"; the
             // "no" in "message" is not shown.
             t.answer("POST", "post/update_profilev3",
                      Json{{"status", 500}, {"message", "no"}, {"data", "Phone already in use"}});
         },
         u"Phone already in use"_qs},
        {"HTTP 500",
         [](auto& t) { t.answer("POST", "post/update_profilev3", envelope(500, nullptr), 500); },
         {}},
        {"unreadable answer",
         [](auto& t) {
             // The status is a text instead of a number and there is no data, so the answer cannot
             // count as a success.
             t.answer("POST", "post/update_profilev3", Json{{"status", "200"}});
         },
         {}},
        {"no session", [](auto&) { LocalRepo::clearData(false); }, u"No signed-in user"_qs},
    };
    // The session is stored again before the case's set-up runs, never after it: the last case
    // works by clearing the session, and restoring it later would undo that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalRepo::setUserData(SignInData::fromJson(user("42", "Asha")));
        c.setUp(*this);
        bloc = std::make_shared<UpdateProfileBloc>(network, formPhoneRule);
        EXPECT_EQ(states(UpdateProfileData{u"Asha Rao"_qs, u"9000000042"_qs, {}, {}}, 2),
                  (std::vector<std::string>{"UpdateProfileLoading", "UpdateProfileError"}));
        const auto& error = std::get<UpdateProfileError>(bloc->state());
        if (c.message) {
            EXPECT_EQ(error.message, *c.message);
        }
        EXPECT_FALSE(error.message.isEmpty());
        // After the case without a session there is nothing stored to compare. In the others the
        // old name must still be there, not the "Asha Rao" of the refused update.
        if (const auto stored = LocalRepo::getUserData()) {
            EXPECT_EQ(stored->name, "Asha");
        }
    }
}

// The stored profile is kept apart from the session, so it has to be filled here before there is
// something to record the document on.
TEST_F(UpdateProfileBlocTest, TheDocumentIsRecordedOnTheServerAndTheStoredProfile) {
    UserProfile profile;
    profile.id = "42";
    profile.name = "Asha";
    profile.phone = kStoredPhone;
    LocalRepo::setUserProfileData(profile);
    EXPECT_EQ(states(AadhaarVerificationEvent{u"https://bucket/id.png"_qs}, 2),
              (std::vector<std::string>{"UpdateProfileLoading", "AadhaarVerified"}));
    const auto sent = sentTo("post/update_profilev3");
    ASSERT_EQ(sent.size(), 1u);
    // The document goes to the same address as a normal update but without "district" and
    // "update_type", and its own key comes last.
    EXPECT_EQ(keys(sent[0]), (std::vector<std::string>{"name", "phone", "userid", "mydeviceid", "devicetoken",
                                                       "aadhar_image_url"}));
    EXPECT_EQ(sent[0].param("aadhar_image_url"), std::optional<std::string>("https://bucket/id.png"));
    // Polls instead of reading once, which allows the profile to be written a little after the
    // state is reported.
    EXPECT_TRUE(waitUntil([] {
        const auto stored = LocalRepo::getStoredUserProfileData();
        return stored && stored->aadharImage == std::optional<std::string>("https://bucket/id.png");
    }));

    // A refusal is told with its text, and the stored profile keeps no document.
    LocalRepo::setUserProfileData(profile);
    // The profile was put back without a document just before, so a leftover of the first upload
    // cannot hide a wrong write. The refusal is again a status in the body with its text in
    // "data".
    answer("POST", "post/update_profilev3",
           Json{{"status", 403}, {"message", "no"}, {"data", "Image unreadable"}});
    EXPECT_EQ(states(AadhaarVerificationEvent{u"https://bucket/id2.png"_qs}, 2),
              (std::vector<std::string>{"UpdateProfileLoading", "UpdateProfileError"}));
    EXPECT_EQ(std::get<UpdateProfileError>(bloc->state()).message, u"Image unreadable"_qs);
    EXPECT_EQ(LocalRepo::getStoredUserProfileData()->aadharImage, std::nullopt);
}

// The two events differ in their path: the first passes through loading before its error, the
// second gives the error straight away. Neither may reach the server.
TEST_F(UpdateProfileBlocTest, ChangesNoScreenSendsAnswerAtOnceWithoutARequest) {
    EXPECT_EQ(states(UpdateInfoFieldsEvent{}, 2),
              (std::vector<std::string>{"UpdateProfileLoading", "UpdateProfileError"}));
    bloc = std::make_shared<UpdateProfileBloc>(network, formPhoneRule);
    EXPECT_EQ(states(UpdateProfileImage{}, 1), (std::vector<std::string>{"UpdateProfileError"}));
    EXPECT_TRUE(server.requests().empty());
}

// Needs no fixture, since the log line is built from the arguments alone. The name must stay
// readable, which shows that just the document's value is hidden and not the whole body.
TEST(UpdateProfileRequestLog, TheDocumentAddressIsKeptOutOfTheLog) {
    const Json body = {{"name", "Asha"}, {"aadhar_image_url", "https://bucket/id.png"}};
    const QString line =
        RequestLog::line(u"https://api.example/post/update_profilev3"_qs, body, {}, {}, false);
    EXPECT_FALSE(line.contains(u"bucket/id.png"_qs)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"Asha"_qs));
}

}  // namespace
}  // namespace profile_test
