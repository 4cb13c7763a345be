/*
 * Checks how NetworkHelper::getConfiguration turns the get/configuration answer into a
 * ConfigurationModel, and how the time-out from the app settings ends a stalled call. Most cases
 * take the data block of the sandbox's fixture file, alter one entry, serve it and read it back
 * through the helper. The model goes to the caller only: LocalRepo holds no configuration after a
 * successful read or after a failed one.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "tests/app/support/api_test_fixture.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/flavors/app_settings.h"
#include "app/models/json_read_error.h"
#include "app/config/configuration_model.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using testing_support::await;

class ConfigurationOperationTest : public ApiTest {
protected:
    NetworkHelper helper{client};

    // Parses the file anew on each call, so a caller may change its copy freely. If the file
    // cannot be opened, the check records a failure and the parse of the empty text then throws,
    // which ends the test.
    static Json fixtureData() {
        QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/configuration.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return Json::parse(file.readAll().toStdString())["body"]["data"];
    }
    // Calling this again replaces the previous answer, which lets the loops below serve one
    // variant after another.
    void answer(const Json& data) {
        server.addRoute("GET", "get/configuration", SandboxResponse::envelope(200, "Configuration", data));
    }
};

TEST_F(ConfigurationOperationTest, ReadsTheFixtureAndStoresNothing) {
    server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    const ConfigurationModel config = await(helper.getConfiguration());
    EXPECT_EQ(lastRequest().routePath(), "get/configuration");

    EXPECT_TRUE(config.enableReferEarn);
    EXPECT_FALSE(config.discountEnabled);
    EXPECT_FALSE(config.userBlocked);
    // Values inside the blocks keep the server's text form, "1" or "0", unlike the top-level
    // switches checked further down.
    const Json stored = config.toJson();
    EXPECT_EQ(stored["course"]["VIDEO_MARK_AS_COMPLETE"], "1");
    EXPECT_EQ(stored["basic"]["SHOW_TESTIMONIALS"], "1");
    EXPECT_EQ(stored["basic"]["HIDE_UPDATE_PROFILE"], "0");
    EXPECT_EQ(stored["sections"]["TOOLBAR_SEARCH"], "1");
    EXPECT_EQ(stored["sections"]["TOOLBAR_BROADCAST"], "0");
    EXPECT_EQ(stored["test_pass"]["TEST_PASS_ENABLED"], "1");
    // The stored form holds the switches as booleans, and the operation itself keeps nothing.
    EXPECT_EQ(stored["enable_refer_earn"], true);
    // The stored form must read back to an equal model. Its switches are booleans and fromJson
    // accepts them, whereas a boolean true in the server's answer counts as off, so the two forms
    // are read by different rules.
    EXPECT_EQ(ConfigurationModel::fromJson(stored), config);
    EXPECT_FALSE(LocalRepo::getStoredConfiguration());
}

TEST_F(ConfigurationOperationTest, ASwitchIsOnOnlyAtTheTextOrNumberOne) {
    // The text "1" and the number 1 turn a switch on. JSON true and the text "true" do not, and
    // null is off rather than an error.
    const std::vector<std::pair<Json, bool>> values{
        {"1", true}, {1, true}, {"0", false}, {0, false}, {true, false}, {"true", false}, {nullptr, false},
    };
    for (const auto& [value, on] : values) {
        SCOPED_TRACE(value.dump());
        Json data = fixtureData();
        data["discount_enabled"] = value;
        answer(data);
        EXPECT_EQ(await(helper.getConfiguration()).discountEnabled, on);
    }
    Json data = fixtureData();
    // A missing switch is simply off. A missing block, in contrast, fails the read.
    data.erase("enable_refer_earn");
    answer(data);
    EXPECT_FALSE(await(helper.getConfiguration()).enableReferEarn);
}

TEST_F(ConfigurationOperationTest, EveryBlockMustBeThereAsAnObject) {
    for (const char* block :
         {"paid_course", "course", "test_pass", "current_affairs", "basic", "folder_course", "filter_key",
          "test", "sections", "social", "study_material"}) {
        SCOPED_TRACE(block);
        Json data = fixtureData();
        // Each block is tried in two ways: first left out, then present as an empty array. Both
        // must throw, so a list is not taken as an empty block.
        data.erase(block);
        answer(data);
        EXPECT_THROW(await(helper.getConfiguration()), JsonReadError);
        data[block] = Json::array();
        answer(data);
        EXPECT_THROW(await(helper.getConfiguration()), JsonReadError);
    }
    EXPECT_FALSE(LocalRepo::getStoredConfiguration());
}

TEST_F(ConfigurationOperationTest, AStalledAnswerFailsAfterTheRequestTimeoutSetting) {
    QFile shipped(QStringLiteral(VELMORA_SOURCE_DIR "/app/flavors/velmora_settings.json"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    Json settings = Json::parse(shipped.readAll().toStdString());
    EXPECT_EQ(AppSettings::fromJson(settings).requestTimeoutMs, 30000);
    // With the key left out the result is 30000 as well, the same as the shipped value.
    settings.erase("requestTimeoutMs");
    EXPECT_EQ(AppSettings::fromJson(settings).requestTimeoutMs, 30000);
    // Values out of range are refused with an exception, not moved to the nearest allowed value.
    for (const std::int64_t refused : {0, -5, 3600001}) {
        settings["requestTimeoutMs"] = refused;
        EXPECT_THROW(AppSettings::fromJson(settings), JsonReadError) << refused;
    }
    // 250 ms is far below the 5000 ms delay of the route, so the call must end long before the
    // answer is due.
    settings["requestTimeoutMs"] = 250;
    env->timeoutMs = AppSettings::fromJson(settings).requestTimeoutMs;

    // A fixture route that answers only after five seconds.
    QFile stalled(dir.filePath(u"stalled.json"_qs));
    ASSERT_TRUE(stalled.open(QIODevice::WriteOnly));
    stalled.write(R"({"method":"GET","path":"get/configuration","delay_ms":5000,"body":{"status":200}})");
    // Closing writes out the buffered text; loadFixtures reads the file from disk straight after.
    stalled.close();
    server.loadFixtures(dir.path().toStdString());

    // Without the time-out the answer would come, late but whole, and be taken.
    try {
        await(helper.getConfiguration());
        ADD_FAILURE() << "a stalled answer was taken";
    } catch (const FetchDataException& e) {
        // A time-out reaches the caller as this general text, without a hint of its cause.
        EXPECT_EQ(e.text(), u"Some error occured"_qs);
    }
}

}  // namespace
}  // namespace app::api_test
