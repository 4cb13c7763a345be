#include <gtest/gtest.h>

#include "app/api/network_helper.h"
#include "app/models/json_read.h"
#include "app/models/test_result/rank_data.h"
#include "app/models/test_result/test_result_response.h"
#include "app/models/test_result/top_scorers_model.h"
#include "tests/app/support/api_test_fixture.h"

namespace app::result_records_test {
namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using testing_support::await;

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

Json resultReply(Json attempt = attemptJson()) {
    return {{"status", 200},
            {"msg", "ok"},
            {"data",
             {{"test_attempt", std::move(attempt)}, {"questions", "https://q/1.json"}, {"questions2", ""}}},
            {"message", "done"}};
}

const Json kRankReply = {{"status", 200},
                         {"message", 1},
                         {"data", {{"rank", 4}, {"total", 120}, {"highestMarks", 98}, {"percentile", 97.5}}}};

TEST(ResultRecordsTest, TheAttemptReplyReadsAndWritesItsKeysInOrder) {
    const TestResultResponse reply = TestResultResponse::fromJson(resultReply());
    EXPECT_EQ(reply.data.testAttempt.answerUrl, "https://store.example/a.json");
    EXPECT_EQ(reply.data.questions, "https://q/1.json");
    // A blank for the "T" reads as the same kind of date-time.
    EXPECT_TRUE(reply.data.testAttempt.updatedOn.isValid());
    EXPECT_EQ(reply.data.testAttempt.updatedOn.time().hour(), 11);

    const Json written = reply.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written["data"]["test_attempt"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "test_id", "user_id", "is_completed", "is_attempted",
                                              "answer", "answer_url", "time_remaining", "marks", "started_on",
                                              "updated_on", "is_revaluated", "deleted", "updated_marks"}));
    EXPECT_EQ(TestResultResponse::fromJson(written), reply);
}

TEST(ResultRecordsTest, AnAttemptReplyMissingAKeyOrWithABadDateFails) {
    struct Case {
        const char* name;
        Json reply;
    };
    Json noMessage = resultReply();
    noMessage.erase("message");
    Json noMsg = resultReply();
    noMsg.erase("msg");
    Json numberLink = resultReply();
    numberLink["data"]["questions2"] = 3;
    Json nullUrl = resultReply();
    nullUrl["data"]["test_attempt"]["answer_url"] = nullptr;
    const Case cases[] = {
        {"\"message\" absent though \"msg\" is there", noMessage},
        {"\"msg\" absent", noMsg},
        {"a link that is a number", numberLink},
        {"a null answer link", nullUrl},
        {"a day/month/year date", resultReply(attemptJson("01/05/2024 10:00:00"))},
        {"a date that is no date", resultReply(attemptJson("soon"))},
    };
    for (const Case& c : cases) EXPECT_THROW(TestResultResponse::fromJson(c.reply), JsonReadError) << c.name;
}

TEST(ResultRecordsTest, TheRankReplyKeepsItsValuesAndWritesOnlyRankAndTotal) {
    const TestResultRankResponse reply = TestResultRankResponse::fromJson(kRankReply);
    EXPECT_EQ(reply.data.percentile, Json(97.5));
    EXPECT_EQ(reply.toJson(),
              Json({{"status", 200}, {"message", 1}, {"data", {{"rank", 4}, {"total", 120}}}}));

    Json textMessage = kRankReply;
    textMessage["message"] = "1";
    EXPECT_THROW(TestResultRankResponse::fromJson(textMessage), JsonReadError);
    // Any kind of value is kept as sent.
    const RankData texts = RankData::fromJson({{"rank", "4"}, {"total", nullptr}});
    EXPECT_EQ(texts.rank, Json("4"));
    EXPECT_TRUE(texts.total.is_null());
    EXPECT_TRUE(texts.percentile.is_null());
}

TEST(ResultRecordsTest, ATopScorerKeepsItsValuesAsSentAndAMissingPhotoStaysAbsent) {
    const TopScorersModel scorer =
        TopScorersModel::fromJson({{"name", "Asha"}, {"marks", "48"}, {"rank", 1}});
    EXPECT_EQ(scorer.rank, Json(1));
    EXPECT_TRUE(scorer.photo.is_null());
    const Json written = scorer.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "photo", "marks", "rank"}));
    // The name's and marks' kind is not checked.
    EXPECT_EQ(TopScorersModel::fromJson({{"name", 5}, {"marks", 4.5}}).marks, Json(4.5));
}

class ResultApiTest : public api_test::ApiTest {
protected:
    NetworkHelper helper{client};
};

TEST_F(ResultApiTest, TheThreeOperationsReadTheirRepliesAndAReplyThatDoesNotReadFailsTheRequest) {
    server.addRoute("GET", "Test_Series/test_attempt_with_urls", SandboxResponse::json(resultReply()));
    server.addRoute("GET", "get/get_test_rankv2", SandboxResponse::json(kRankReply));
    server.addRoute(
        "GET", "get/get_top_test_scorers",
        SandboxResponse::json({{"status", 200}, {"data", Json::array({{{"name", "Asha"}, {"rank", 1}}})}}));

    const TestResultResponseData data = await(helper.getTestResult({{"user_id", "42"}, {"test_id", "7"}}));
    EXPECT_EQ(data.testAttempt.id, "91");
    EXPECT_EQ(lastRequest().queryValue("test_id"), "7");
    EXPECT_EQ(await(helper.getUserTestRank({{"test_id", "7"}, {"marks", "12.0"}})).rank, Json(4));
    const auto scorers = await(helper.getTopTestScorers({{"test_id", "7"}}));
    ASSERT_EQ(scorers.size(), 1u);
    EXPECT_EQ(scorers[0].name, Json("Asha"));

    Json textMessage = kRankReply;
    textMessage["message"] = "ok";
    server.addRoute("GET", "get/get_test_rankv2", SandboxResponse::json(textMessage));
    EXPECT_THROW(await(helper.getUserTestRank({{"test_id", "7"}})), JsonReadError);
    Json noMessage = resultReply();
    noMessage.erase("message");
    server.addRoute("GET", "Test_Series/test_attempt_with_urls", SandboxResponse::json(noMessage));
    EXPECT_THROW(await(helper.getTestResult({{"test_id", "7"}})), JsonReadError);
    server.addRoute("GET", "get/get_top_test_scorers",
                    SandboxResponse::json({{"status", 200}, {"data", "none"}}));
    EXPECT_THROW(await(helper.getTopTestScorers({{"test_id", "7"}})), JsonReadError);
}

}  // namespace
}  // namespace app::result_records_test
