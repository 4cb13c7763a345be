/*
 * Builds sample JSON replies for a finished attempt, a rank and the top scorers, and checks how
 * the models read them and write them back. The first tests call the models' fromJson and toJson
 * directly, each on its own copy of a reply with one thing removed or changed. The last test
 * serves the same replies from the fixture's server and calls NetworkHelper, so a reply that
 * cannot be read has to surface as a JsonReadError from the awaited request. Each route is
 * registered before the call that needs it.
 */
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include "app/api/network_helper.h"
#include "app/models/json_read.h"
#include "app/models/test_result/rank_data.h"
#include "app/models/test_result/test_result_response.h"
#include "app/models/test_result/top_scorers_model.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/reader_cases.h"

namespace app::result_records_test {
namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using testing_support::await;

// The key order matters: Json is an ordered_json, and the order written here is the one toJson is
// compared with. The two dates differ on purpose, one with a "T" and one with a blank between date
// and time.
Json attemptJson(const std::string& startedOn = "2024-05-01T10:00:00") {
    return {{"id", "91"},
            {"test_id", "7"},
            {"user_id", "42"},
            {"is_completed", "1"},
            {"is_attempted", "1"},
            {"answer", ""},
            {"answer_url", "https://store.example/a.json"},
            {"time_remaining", "120"},
            {"marks", "12"},
            {"started_on", startedOn},
            {"updated_on", "2024-05-01 11:00:00"},
            {"is_revaluated", "0"},
            {"deleted", "0"},
            {"updated_marks", "12"}};
}

// Takes the attempt by value, so a caller can pass an altered one while the rest of the reply
// stays intact.
Json resultReply(Json attempt = attemptJson()) {
    return {{"status", 200},
            {"msg", "ok"},
            {"data",
             {{"test_attempt", std::move(attempt)}, {"questions", "https://q/1.json"}, {"questions2", ""}}},
            {"message", "done"}};
}

// Shared by several tests and therefore const; a test that needs a different reply changes a copy.
const Json kRankReply = {{"status", 200},
                         {"message", 1},
                         {"data", {{"rank", 4}, {"total", 120}, {"highestMarks", 98}, {"percentile", 97.5}}}};

TEST(ResultRecordsTest, TheAttemptReplyReadsAndWritesItsKeysInOrder) {
    const TestResultResponse reply = TestResultResponse::fromJson(resultReply());
    EXPECT_EQ(reply.data.testAttempt.answerUrl, "https://store.example/a.json");
    EXPECT_EQ(reply.data.questions, "https://q/1.json");
    // A blank for the "T" reads as the same kind of date-time.
    ASSERT_TRUE(reply.data.testAttempt.updatedOn);
    // The ASSERT above ends the test when the date is empty, so this dereference is reached only
    // with a value.
    EXPECT_EQ(reply.data.testAttempt.updatedOn->time().hour(), 11);

    // Being const, this Json cannot gain keys through operator[], so the lookups below need "data"
    // and "test_attempt" to have been written.
    const Json written = reply.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written["data"]["test_attempt"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "test_id", "user_id", "is_completed", "is_attempted",
                                              "answer", "answer_url", "time_remaining", "marks", "started_on",
                                              "updated_on", "is_revaluated", "deleted", "updated_marks"}));
    // Reading the written form again must give an equal object, whichever date form toJson chose.
    EXPECT_EQ(TestResultResponse::fromJson(written), reply);
}

TEST(ResultRecordsTest, AnAttemptReplyReadsWithoutItsDescriptiveValuesAndFailsOnlyWithoutItsAttempt) {
    // Erases the last step of the path from a fresh reply. For {"data", "test_attempt", "id"}
    // holder moves to "data", then to "test_attempt", and "id" is erased there; for {"message"}
    // the loop does not run and the erase happens at the top level. The path needs at least one
    // step, and it must exist: erasing an unknown key changes nothing, so the case would test an
    // intact reply.
    const auto without = [](std::initializer_list<const char*> path) {
        Json reply = resultReply();
        Json* holder = &reply;
        const std::vector<const char*> steps(path);
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) holder = &(*holder)[steps[i]];
        holder->erase(steps.back());
        return reply;
    };
    // Reaches only keys inside the attempt.
    const auto with = [](Json reply, const char* key, Json value) {
        reply["data"]["test_attempt"][key] = std::move(value);
        return reply;
    };
    // The flag after each reply is true where reading must fail; the optional function then checks
    // what a successful read produced.
    testing_support::expectReaderCases<TestResultResponse>({
        {"\"message\" absent though \"msg\" is there", without({"message"}), false,
         [](const TestResultResponse& r) { return r.message.empty() && r.msg == "ok"; }},
        {"\"msg\" absent", without({"msg"}), false},
        {"no translated paper", without({"data", "questions2"}), false,
         [](const TestResultResponse& r) { return r.data.questions2.empty() && !r.data.questions.empty(); }},
        {"a null answer link", with(resultReply(), "answer_url", nullptr), false,
         [](const TestResultResponse& r) { return r.data.testAttempt.answerUrl.empty(); }},
        {"marks as a number", with(resultReply(), "marks", 12), false,
         [](const TestResultResponse& r) { return r.data.testAttempt.marks == "12"; }},
        {"no attempt id", without({"data", "test_attempt", "id"}), false},
        {"a day/month/year date", resultReply(attemptJson("01/05/2024 10:00:00")), false,
         [](const TestResultResponse& r) { return !r.data.testAttempt.startedOn; }},
        {"an impossible date", resultReply(attemptJson("2026-02-30 25:61:00")), false,
         [](const TestResultResponse& r) {
             // February 30 at 25:61 leaves only its own field empty; the valid date beside it is
             // still read.
             return !r.data.testAttempt.startedOn && r.data.testAttempt.updatedOn;
         }},
        {"no attempt", without({"data", "test_attempt"}), true},
        {"no data", without({"data"}), true},
        {"a link that is a number",
         [] {
             // "questions2" sits beside the attempt, out of reach of with(), so the reply is built
             // in a lambda called on the spot. A number is refused here although marks sent as a
             // number become the text "12".
             Json reply = resultReply();
             reply["data"]["questions2"] = 3;
             return reply;
         }(),
         true},
    });
}

TEST(ResultRecordsTest, TheRankReplyKeepsItsValuesAndWritesOnlyRankAndTotal) {
    const TestResultRankResponse reply = TestResultRankResponse::fromJson(kRankReply);
    EXPECT_EQ(reply.data.percentile, Json(97.5));
    // The percentile was read but is not written, so this reply, unlike the attempt's, does not
    // survive a round trip. Comparing ordered_json objects also compares the order of their keys.
    EXPECT_EQ(reply.toJson(),
              Json({{"status", 200}, {"message", 1}, {"data", {{"rank", 4}, {"total", 120}}}}));

    // Nothing shows the message: any kind reads.
    Json textMessage = kRankReply;
    // The text "1" and the number 1 are different Json values, so the check fails if the kind is
    // converted.
    textMessage["message"] = "1";
    EXPECT_EQ(TestResultRankResponse::fromJson(textMessage).message, Json("1"));
    // Any kind of value is kept as sent.
    const RankData texts = RankData::fromJson({{"rank", "4"}, {"total", nullptr}});
    EXPECT_EQ(texts.rank, Json("4"));
    // A total sent as null and a percentile not sent at all both end up null, so the two cannot be
    // told apart after reading.
    EXPECT_TRUE(texts.total.is_null());
    EXPECT_TRUE(texts.percentile.is_null());
}

TEST(ResultRecordsTest, ATopScorerKeepsItsValuesAsSentAndAMissingPhotoStaysAbsent) {
    const TopScorersModel scorer =
        TopScorersModel::fromJson({{"name", "Asha"}, {"marks", "48"}, {"rank", 1}});
    EXPECT_EQ(scorer.rank, Json(1));
    EXPECT_TRUE(scorer.photo.is_null());
    // The photo key is written even though the input had none, and it takes its place between name
    // and marks.
    const Json written = scorer.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "photo", "marks", "rank"}));
    // The name's and marks' kind is not checked.
    EXPECT_EQ(TopScorersModel::fromJson({{"name", 5}, {"marks", 4.5}}).marks, Json(4.5));
}

class ResultApiTest : public api_test::ApiTest {
protected:
    // Base class members are constructed first, so the fixture's client exists when helper is
    // built from it. GoogleTest makes a new fixture, and so a new helper, for each test.
    NetworkHelper helper{client};
};

TEST_F(ResultApiTest, TheThreeOperationsReadTheirRepliesAndAReplyThatDoesNotReadFailsTheRequest) {
    server.addRoute("GET", "Test_Series/test_attempt_with_urls", SandboxResponse::json(resultReply()));
    server.addRoute("GET", "get/get_test_rankv2", SandboxResponse::json(kRankReply));
    server.addRoute(
        "GET", "get/get_top_test_scorers",
        SandboxResponse::json({{"status", 200}, {"data", Json::array({{{"name", "Asha"}, {"rank", 1}}})}}));

    // The helper hands back only the "data" part of the reply, without its status and messages.
    const TestResultResponseData data = await(helper.getTestResult({{"user_id", "42"}, {"test_id", "7"}}));
    EXPECT_EQ(data.testAttempt.id, "91");
    // Checked before the next call, while the attempt request is still the latest one.
    EXPECT_EQ(lastRequest().queryValue("test_id"), "7");
    EXPECT_EQ(await(helper.getUserTestRank({{"test_id", "7"}, {"marks", "12.0"}})).rank, Json(4));
    const auto scorers = await(helper.getTopTestScorers({{"test_id", "7"}}));
    // Stops here on a wrong count, since indexing an empty list below would be undefined.
    ASSERT_EQ(scorers.size(), 1u);
    EXPECT_EQ(scorers[0].name, Json("Asha"));

    Json noData = kRankReply;
    noData.erase("data");
    // Registers the same path a second time and relies on the new reply taking the place of the
    // first. The status is still 200, so the failure comes from reading the body.
    server.addRoute("GET", "get/get_test_rankv2", SandboxResponse::json(noData));
    EXPECT_THROW(await(helper.getUserTestRank({{"test_id", "7"}})), JsonReadError);
    Json noAttempt = resultReply();
    noAttempt["data"].erase("test_attempt");
    server.addRoute("GET", "Test_Series/test_attempt_with_urls", SandboxResponse::json(noAttempt));
    EXPECT_THROW(await(helper.getTestResult({{"test_id", "7"}})), JsonReadError);
    // "data" is present but is a text instead of a list, which must fail rather than give an empty
    // list.
    server.addRoute("GET", "get/get_top_test_scorers",
                    SandboxResponse::json({{"status", 200}, {"data", "none"}}));
    EXPECT_THROW(await(helper.getTopTestScorers({{"test_id", "7"}})), JsonReadError);
}

}  // namespace
}  // namespace app::result_records_test
