/*
 * Checks how the sign-in records and the institute record read JSON, refuse it and write it back.
 * Builders return one complete object, and two helpers change or drop a single key of a copy, so a
 * case differs from a good record in just the named keys. Many expectations compare dump() text of
 * ordered JSON, which makes key order part of the contract. The OTP tests then follow a user from
 * the loosely typed reply model into SignInData, where stricter types apply.
 */
#include <gtest/gtest.h>

#include "app/models/brevanto_data.h"
#include "app/models/json_read_error.h"
#include "app/models/otp_sign_in_response_model.h"
#include "app/models/sign_in_data.h"
#include "app/models/sign_in_response.h"
#include "app/models/user_profile.h"

using namespace app;
using Json = nlohmann::ordered_json;

namespace {

// The keys stand in the order SignInData must write them, because the round trip compares text.
// The null report_url shows that an empty member is written as null and not dropped.
Json storedUser() {
    return Json{{"userid", "42"},      {"token", "tok"},     {"email", "a@b.in"},     {"phone", "9000000001"},
                {"photo", "p.png"},    {"name", "Asha"},     {"username", "asha"},    {"state", "Goa"},
                {"app_category", "3"}, {"is_tester", false}, {"report_url", nullptr}, {"info_1", "x"},
                {"cd", "c:d"}};
}

// The object comes in by value, so the caller's record stays as it was. An existing key keeps its
// place and a new one goes to the end; passing nullptr stores a JSON null, which readers may treat
// differently from a missing key.
Json with(Json object, const char* key, Json value) {
    object[key] = std::move(value);
    return object;
}

Json without(Json object, const char* key) {
    object.erase(key);
    return object;
}

// The empty photo and the null state are deliberate opposites: UserProfile refuses a null photo,
// while state and aadhar_image may be null.
Json profile() {
    return Json{{"id", "42"},
                {"name", "Asha"},
                {"email", "a@b.in"},
                {"phone", "9000000001"},
                {"password", "secret"},
                {"username", "asha"},
                {"photo", ""},
                {"state", nullptr},
                {"district", "North"},
                {"info_1", "1"},
                {"info_2", "2"},
                {"info_3", "3"},
                {"info_4", "4"},
                {"info_5", "5"},
                {"refer_credits", "0"},
                {"datetime", "2024-01-01"},
                {"aadhar_image", nullptr},
                {"aadhar_status", "0"},
                {"is_blank", false},
                {"refer_code", "R1"}};
}

}  // namespace

TEST(SignInData, RoundTripsInStoredKeyOrder) {
    const SignInData data = SignInData::fromJson(storedUser());
    EXPECT_EQ(data.userid, "42");
    EXPECT_EQ(data.cd, "c:d");
    EXPECT_EQ(data.toJson().dump(), storedUser().dump());
    EXPECT_EQ(SignInData::fromJson(data.toJson()), data);
}

// Photo has two empty forms that must stay apart: a missing key reads as an empty text, a null as
// no value. Merging them would change what toJson writes for a record that came with null.
TEST(SignInData, PhotoAbsentIsEmptyButNullStaysNull) {
    EXPECT_EQ(SignInData::fromJson(without(storedUser(), "photo")).photo, std::optional<std::string>(""));
    EXPECT_EQ(SignInData::fromJson(with(storedUser(), "photo", nullptr)).photo, std::nullopt);
    // Optional texts read absent and null alike.
    const SignInData lenient = SignInData::fromJson(
        without(without(without(without(storedUser(), "state"), "report_url"), "info_1"), "cd"));
    // Each operand asks whether the optional holds a value, so even an empty text would fail here.
    EXPECT_FALSE(lenient.state || lenient.reportUrl || lenient.info1 || lenient.cd);
}

TEST(SignInData, StrictMembersFailTheWholeRead) {
    // Optional does not mean loosely typed: state and cd may be missing, but a present true or 1
    // still fails the read. The last case shows that the root itself must be an object.
    const Json cases[] = {
        without(storedUser(), "app_category"),
        with(storedUser(), "is_tester", "1"),
        with(storedUser(), "is_tester", nullptr),
        with(storedUser(), "userid", 42),
        with(storedUser(), "token", nullptr),
        with(storedUser(), "photo", 5),
        with(storedUser(), "state", true),
        with(storedUser(), "cd", 1),
        Json::array(),
    };
    // EXPECT_THROW lets the loop go on after a failure, so the dumped JSON is what tells the
    // failing case apart.
    for (const Json& bad : cases) EXPECT_THROW(SignInData::fromJson(bad), JsonReadError) << bad.dump();
}

TEST(SignInResponse, ReadsStatusMessageAndNestedRecord) {
    const Json answer{{"status", 200}, {"message", "ok"}, {"data", storedUser()}};
    const SignInResponse response = SignInResponse::fromJson(answer);
    ASSERT_TRUE(response.data);
    EXPECT_EQ(response.data->name, "Asha");
    EXPECT_EQ(response.toJson().dump(), answer.dump());
    // A null data is a readable answer without a record, so a refusal such as status 101 still
    // delivers its message.
    EXPECT_FALSE(
        SignInResponse::fromJson(Json{{"status", 101}, {"message", "taken"}, {"data", nullptr}}).data);

    // Status must be a number and message must be there, while data may be left out. A data object
    // that is present has to read completely: without app_category the whole reply fails instead
    // of arriving with no record.
    const Json cases[] = {
        Json{{"status", "200"}, {"message", "ok"}},
        Json{{"message", "ok"}},
        Json{{"status", 200}},
        Json{{"status", 200}, {"message", "ok"}, {"data", without(storedUser(), "app_category")}},
    };
    for (const Json& bad : cases) EXPECT_THROW(SignInResponse::fromJson(bad), JsonReadError) << bad.dump();
}

TEST(UserProfile, ReadsStrictlyAndWritesTheProfileOrder) {
    const UserProfile read = UserProfile::fromJson(profile());
    EXPECT_EQ(read.password, "secret");
    EXPECT_EQ(read.toJson().dump(), profile().dump());
    // The same member is null in the fixture, so both forms of aadhar_image are covered.
    EXPECT_EQ(UserProfile::fromJson(with(profile(), "aadhar_image", "https://b/x.png")).aadharImage,
              "https://b/x.png");

    // Numbers are not turned into text, so the password 1234 fails, and info_5 is refused when
    // null although its neighbours look optional.
    for (const Json& bad : {without(profile(), "refer_code"), with(profile(), "is_blank", "0"),
                            with(profile(), "info_5", nullptr), with(profile(), "photo", nullptr),
                            with(profile(), "password", 1234)})
        EXPECT_THROW(UserProfile::fromJson(bad), JsonReadError) << bad.dump();
}

TEST(OtpSignInResponseModel, KeepsLooseMembersAndReadsNestedRecords) {
    // The numeric userid and the textual is_blank and is_tester are kept as sent; SignInData would
    // refuse such a userid and is_tester.
    const Json user{{"userid", 7},         {"token", "t"},     {"email", "e"},          {"phone", "p"},
                    {"name", "User"},      {"username", "u"},  {"is_blank", "1"},       {"state", nullptr},
                    {"app_category", "2"}, {"is_tester", "0"}, {"report_url", nullptr}, {"info_1", nullptr},
                    {"cd", nullptr}};
    const Json answer{
        {"status", "200"}, {"message", "ok"}, {"data", Json::array()}, {"user", user}, {"app", nullptr}};
    const OtpSignInResponseModel model = OtpSignInResponseModel::fromJson(answer);
    ASSERT_TRUE(model.user);
    EXPECT_EQ(model.user->userid, Json(7));
    // Only the number counts: the text "200" is kept for writing but is not a success, while the
    // numeric 200 below is, even in a reply with nothing else.
    EXPECT_FALSE(model.statusIs200());
    EXPECT_FALSE(model.app);
    EXPECT_EQ(model.toJson().dump(), answer.dump());
    EXPECT_TRUE(OtpSignInResponseModel::fromJson(Json{{"status", 200}}).statusIs200());

    // Typed members of the user, and a nested "app" without its required details.
    EXPECT_THROW(OtpSignInUserModel::fromJson(with(user, "cd", 3)), JsonReadError);
    // A null app above meant no app, but an object must be complete, so a name alone fails the
    // reply.
    EXPECT_THROW(OtpSignInResponseModel::fromJson(Json{{"status", 200}, {"app", Json{{"name", "x"}}}}),
                 JsonReadError);
}

TEST(OtpSignInUserModel, BecomesASessionRecordOnlyWithSessionTypes) {
    // The OTP user carries is_blank, which the stored record does not have, and no photo, which
    // the conversion fills with an empty text.
    Json user = without(storedUser(), "photo");
    user["is_blank"] = "0";
    const SignInData data = SignInData::fromOtpUser(OtpSignInUserModel::fromJson(user));
    EXPECT_EQ(data.photo, std::optional<std::string>(""));
    EXPECT_EQ(data.userid, "42");

    // The macro covers both steps, so a throw from either one passes. A numeric userid and a
    // textual is_tester get through the OTP model, as the test above shows, so for these it is the
    // conversion that refuses.
    for (const Json& bad : {with(user, "userid", 42), with(user, "is_tester", "1"), without(user, "name"),
                            with(user, "app_category", nullptr)})
        EXPECT_THROW(SignInData::fromOtpUser(OtpSignInUserModel::fromJson(bad)), JsonReadError) << bad.dump();
    EXPECT_FALSE(SignInData::fromOtpUser(OtpSignInUserModel::fromJson(with(user, "state", nullptr))).state);
}

TEST(BrevantoData, CourseTypeIdsAreTextAndDetailsAreRequired) {
    struct Case {
        Json id;
        std::optional<AvailableCoursesType> type;
        Json written;
    };
    // An unknown id such as "7" and a numeric 1 do not fail the read; they give no type and are
    // written as null, so the original id does not survive a round trip.
    const Case cases[] = {
        {"0", AvailableCoursesType::categorisedCourses, "0"},
        {"1", AvailableCoursesType::folderLevelCourses, "1"},
        {"2", AvailableCoursesType::bothCategorisedAndFolderLevelCourses, "2"},
        {"7", std::nullopt, nullptr},
        {1, std::nullopt, nullptr},
        {nullptr, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        const Json map{{"name", "Inst"},
                       {"picture", nullptr},
                       {"api_url", "abc:def"},
                       {"availableCoursesType", c.id},
                       {"firebase_details", Json{{"databaseURL", "https://db.example"}}}};
        const BrevantoData data = BrevantoData::fromJson(map);
        EXPECT_EQ(data.availableCoursesType, c.type) << c.id.dump();
        EXPECT_EQ(data.toJson()["availableCoursesType"], c.written) << c.id.dump();
    }
    const BrevantoData data = BrevantoData::fromJson(
        Json{{"name", "Inst"}, {"firebase_details", Json::object()}, {"availableCoursesType", "2"}});
    // The input has firebase_details before the type and lacks picture and api_url; the output
    // keeps its own fixed order and writes the missing members as null.
    EXPECT_EQ(
        data.toJson().dump(),
        R"({"name":"Inst","picture":null,"api_url":null,"availableCoursesType":"2","firebase_details":{"databaseURL":null}})");
    EXPECT_EQ(
        data.toString(),
        R"(BrevantoData{name: Inst, picture: null, api_url: null, availableCoursesType: 2, firebase_details: {"databaseURL":null}})");

    // The details must be an object, though an empty one is enough; a databaseURL or api_url that
    // is present must be text.
    for (const Json& bad : {Json{{"name", "x"}}, Json{{"firebase_details", "db"}},
                            Json{{"firebase_details", Json{{"databaseURL", 3}}}},
                            Json{{"firebase_details", Json::object()}, {"api_url", 1}}})
        EXPECT_THROW(BrevantoData::fromJson(bad), JsonReadError) << bad.dump();
}
