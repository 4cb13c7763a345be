#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fstream>
#include <memory>

#include "app/api/network_helper.h"
#include "app/api/network_time.h"
#include "app/api/security.h"
#include "app/blocs/test_launch/test_launch.h"
#include "app/storage/file_fetch.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/field_cipher.h"
#include "tools/sandbox/sntp_responder.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;

// The media of scripts/run's sandbox, made by its own script once per process.
QString sandboxMedia() {
    static QTemporaryDir folder;
    static const bool made = [] {
        QProcess script;
        script.start(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/make-media"), {folder.path()});
        return script.waitForFinished(300000) && script.exitCode() == 0;
    }();
    return made ? folder.path() : QString();
}

// What a start asks of its screen, as far as this path goes.
class PathSteps : public TestLaunchSteps {
public:
    QCoro::Task<bool> askPassword(QString) override { co_return false; }
    QCoro::Task<std::optional<Json>> askPretestData() override { co_return std::nullopt; }
    void showMessage(const QString& message) override { messages.push_back(message.toStdString()); }
    void openTestTerms(const Json& test, const std::string&, bool) override {
        opened.push_back(test.value("id", ""));
    }
    void openWebTest(const QString&) override { opened.push_back("web"); }
    void openSubjectiveTest(const std::optional<AllCourseData>&, const TestPDFData&,
                            const std::optional<TestSeriesData>&) override {}
    void openOmrTestTerms(const OmrTestTermsRoute&) override {}
    bool stillShown() const override { return true; }
    std::vector<std::string> messages, opened;
};

// scripts/run's data folder with its generated media, its links enciphered with the shipped
// settings' key: the signed-in student's whole path must be there.
class SandboxLearningPathTest : public ApiTest {
protected:
    void SetUp() override {
        media = sandboxMedia();
        ASSERT_FALSE(media.isEmpty()) << "tools/sandbox/make-media failed";
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        server.loadFixtures(media.toStdString());
        std::ifstream shipped(VELMORA_SOURCE_DIR "/app/flavors/velmora_settings.json");
        const auto settings = nlohmann::json::parse(shipped);
        server.setFieldCipher(sandbox::FieldCipher(settings["cipherKey"], settings["signingIv"]));
        keys = {QByteArray::fromStdString(settings["cipherKey"]),
                QByteArray::fromBase64(QByteArray::fromStdString(settings["signingIv"]))};
        ApiTest::SetUp();
    }
    Json getJson(const QString& pathAndQuery) {
        const FileFetch::Answer answer = testing_support::await(FileFetch::get(url("") + pathAndQuery, {}));
        EXPECT_EQ(answer.statusCode, 200) << pathAndQuery.toStdString();
        return Json::parse(answer.body.toStdString(), nullptr, false);
    }
    QByteArray getBody(const QString& link) {
        const FileFetch::Answer answer = testing_support::await(FileFetch::get(link, {}));
        EXPECT_EQ(answer.statusCode, 200) << link.toStdString();
        return answer.body;
    }
    QString decipher(const Json& field) {
        return Security::decrypt(QString::fromStdString(field.get<std::string>()), keys);
    }

    QString media;
    Security::Keys keys;
};

// About 12 s: the sandbox's media are made with ffmpeg first, as scripts/run makes them.
TEST_F(SandboxLearningPathTest, TheBoughtCourseHoldsALectureItsNotesAndATestThatStarts) {
    const Json mine = getJson(u"get/mycoursev2"_qs);
    ASSERT_TRUE(mine["data"].is_array());
    EXPECT_EQ(mine["data"][0]["id"], "31");
    EXPECT_EQ(mine["data"][0]["is_paid"], "1");

    const Json folder = getJson(u"get/folder_contentsv3?course_id=31&parent_id=700&start=0"_qs);
    std::map<std::string, Json> items;
    // The first of each kind: the folder's first lecture is the one of the app's own player.
    for (const auto& item : folder["data"]) items.emplace(item["material_type"].get<std::string>(), item);
    ASSERT_TRUE(items.count("video") && items.count("pdf") && items.count("test"));

    // The notes: a two-page PDF behind the enciphered link.
    const QByteArray notes = getBody(decipher(items["pdf"]["pdf_link"]));
    EXPECT_TRUE(notes.startsWith("%PDF-"));
    EXPECT_TRUE(notes.contains("/Count 2"));

    // The lecture: two qualities, each a playlist with its subtitles, and a file for download.
    const Json video = getJson(u"get/fetchVideoDetailsById?video_id="_qs +
                               QString::fromStdString(items["video"]["id"].get<std::string>()))["data"];
    ASSERT_EQ(video["download_links"].size(), 2u);
    for (const auto& link : video["download_links"]) {
        const QString playlist = decipher(link["path"]);
        EXPECT_TRUE(
            playlist.endsWith(QString::fromStdString(link["quality"].get<std::string>()) + u".m3u8"_qs));
        const QByteArray master = getBody(playlist);
        EXPECT_TRUE(master.contains("TYPE=SUBTITLES")) << playlist.toStdString();
        const QString variant = playlist.left(playlist.lastIndexOf(u'/') + 1) +
                                QString::fromUtf8(master.trimmed().split('\n').last());
        EXPECT_TRUE(getBody(variant).contains("#EXT-X-ENDLIST")) << variant.toStdString();
    }
    EXPECT_EQ(decipher(video["download_link"]), decipher(video["download_links"][0]["path"]));
    EXPECT_GT(getBody(url("files/media/lecture.mp4")).size(), 100000);

    // The test: found by the id the folder names, and it starts on the sandbox's own clock.
    NetworkHelper network(client);
    const Json test = testing_support::await(
                          network.getTestTitleById({{"start", "-1"},
                                                    {"id", items["test"]["test_title_id"].get<std::string>()},
                                                    {"userid", "42"}}))
                          .value();
    sandbox::SntpResponder clock;
    clock.start();
    SntpNetworkTime time(u"127.0.0.1:"_qs + QString::number(clock.port()), 2000);
    PathSteps steps;
    testing_support::await(TestLaunch::startTest(steps, network, time, "-1", test));
    EXPECT_TRUE(steps.messages.empty()) << steps.messages.front();
    EXPECT_EQ(steps.opened, std::vector<std::string>{"501"});
    const QByteArray paper = getBody(QString::fromStdString(test["test_questions_url"].get<std::string>()));
    EXPECT_TRUE(paper.contains("\"test_id\": \"501\""));
}

}  // namespace
}  // namespace app::api_test
