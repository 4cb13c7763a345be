/*
 * Follows a voice message from capture to the chat: first the capture itself, then the separately
 * loaded voice module, then the chat input bloc with a presigned upload. A generated tone takes
 * the microphone's place, and ffprobe reads back the codec of the recorded or uploaded file. The
 * last test runs the same steps over two databases, with the sandbox server taking the upload.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/blocs/chat/chat_input_bloc.h"
#include "app/blocs/chat/device_voice_recorder.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/embedder/voice_recording.h"
#include "tests/app/chat/chat_rest_backend.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace app {
namespace voice_message_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

// A tone at speaking pace, so a recording takes its real time as a microphone's does.
const platform::VoiceCapture::Source kTone{"lavfi", "sine=frequency=440:sample_rate=44100,arealtime"};

// Asks ffprobe for the codec name of the first audio stream and nothing else, so the output is
// just "aac". If ffprobe cannot start or finds no audio, the result is empty and the caller's
// comparison fails.
QString codecOf(const QString& path) {
    QProcess probe;
    probe.start(u"ffprobe"_qs, {u"-v"_qs, u"error"_qs, u"-select_streams"_qs, u"a:0"_qs, u"-show_entries"_qs,
                                u"stream=codec_name"_qs, u"-of"_qs, u"default=nw=1:nk=1"_qs, path});
    probe.waitForFinished(10000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

TEST(VoiceCapture, RecordsAnAacFileAndFailsWithAMessageWithoutADevice) {
    QTemporaryDir dir;
    platform::VoiceCapture capture({kTone}, dir.path());
    std::vector<bool> changes;
    capture.onRecordingChanged = [&](bool recording) { changes.push_back(recording); };
    QString error;
    ASSERT_TRUE(capture.start(&error)) << error.toStdString();
    EXPECT_TRUE(capture.isRecording());
    // The tone comes in real time, so the recording needs this time to gain any sound; stopping at
    // once could leave nothing to probe.
    testing_support::spin(600ms);
    const std::optional<QString> file = capture.stop();
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->endsWith(u".m4a"_qs));
    EXPECT_EQ(codecOf(*file), u"aac"_qs);
    // One recording reports exactly two changes, on and then off.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    ASSERT_TRUE(capture.start(&error));
    capture.cancel();
    EXPECT_FALSE(capture.isRecording());
    // The one file left is the recording stopped above, in the same folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "a cancelled recording leaves no file";

    // No input has this format name, so start() has to return false and fill in the error, which
    // the successful starts left unused.
    platform::VoiceCapture none({{"no-such-input", "default"}}, dir.path());
    EXPECT_FALSE(none.start(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(none.isRecording());
}

// The program records through the voice module, loaded at the first recording from the
// program's folder: the same tone reaches an AAC file, and a cancelled one leaves none.
TEST(VoiceCapture, TheVoiceModuleRecordsWhenFirstAskedAndCancelsToo) {
    // The module takes its sources as QStrings, hence the conversion of the same tone.
    platform::VoiceRecording recording(
        {{QString::fromStdString(kTone.format), QString::fromStdString(kTone.device)}});
    QString error;
    ASSERT_TRUE(recording.start(&error)) << error.toStdString();
    EXPECT_TRUE(recording.isRecording());
    testing_support::spin(600ms);
    const std::optional<QString> file = recording.stop();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(codecOf(*file), u"aac"_qs);
    // No folder was given here, so the file lies outside a temporary directory of the test and has
    // to be removed by hand.
    QFile::remove(*file);

    ASSERT_TRUE(recording.start(&error)) << error.toStdString();
    recording.cancel();
    EXPECT_FALSE(recording.isRecording());
    // After a cancel there is nothing to hand over, so stop() gives no path.
    EXPECT_FALSE(recording.stop().has_value());

    platform::VoiceRecording none({{u"no-such-input"_qs, u"default"_qs}});
    EXPECT_FALSE(none.start(&error));
    EXPECT_FALSE(error.isEmpty());
}

// On the in-memory database and over the sandbox's REST database, signed in.
TEST(VoiceCapture, AVoiceMessageGoesUpThroughThePresignedRouteAndIsWrittenAsAudio) {
    sandbox::SandboxServer& server = testing_support::AppTestEnvironment::sandbox();
    // Two addresses with separate uses: the file is put to presignedUrl on the sandbox, while
    // actualUrl is what the chat message must carry. Nothing is fetched from actualUrl here.
    const nlohmann::json address = {{"presignedUrl", server.baseUrl() + "store/voice"},
                                    {"actualUrl", "https://cdn.example/velmora/voice.m4a"}};
    server.addRoute("POST", "post/generateTencentPresignedUrl",
                    sandbox::SandboxResponse::json({{"status", 200}, {"data", address}, {"msg", "ok"}}));
    server.addRoute("PUT", "store/voice", sandbox::SandboxResponse::text("", "text/plain"));

    chat_test::ChatWorld world;
    chat_test::RestBackend backend;
    chat_test::RestDevice device(backend, "42");
    // Each case pairs a helper with a reader for the same database, so the checks below are
    // written once for both.
    const struct {
        const char* database;
        FirebaseHelper helper;
        std::function<nlohmann::json(const std::string&)> at;
    } cases[] = {
        {"in memory", world.helper("42"), [&](const std::string& path) { return world.at(path); }},
        {"REST", device.helper, [&](const std::string& path) { return backend.at(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        QTemporaryDir dir;
        ChatInputBloc::Options options;
        options.target = {true, true, u"r1"_qs};
        auto recorder =
            std::make_shared<DeviceVoiceRecorder>(std::vector<platform::VoiceCapture::Source>{kTone});
        options.recorder = recorder;
        auto bloc = std::make_shared<ChatInputBloc>(std::move(options), c.helper);
        bloc->add(StartVoiceRecording{});
        // Recording starts through an event, so the state has to confirm it before the 600 ms of
        // tone are counted.
        ASSERT_TRUE(waitUntil([&] { return bloc->state().recording; }, 5s));
        testing_support::spin(600ms);
        bloc->add(SendVoiceRecording{});
        // sent rises only after encoding, upload and database write, hence the long limit; the
        // notice tells why if it does not.
        ASSERT_TRUE(waitUntil([&] { return bloc->state().sent == 1; }, 15s))
            << bloc->state().notice.toStdString();

        std::string uploaded;  // this case's: the last upload
        // The server keeps the requests of both cases, so later matches overwrite earlier ones.
        for (const sandbox::RecordedRequest& request : server.requests())
            if (request.path == "/store/voice") uploaded = request.body;
        ASSERT_FALSE(uploaded.empty());
        QFile copy(dir.filePath(u"uploaded.m4a"_qs));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(uploaded.data(), qint64(uploaded.size()));
        // Closing writes out buffered bytes before ffprobe opens the file.
        copy.close();
        EXPECT_EQ(codecOf(copy.fileName()), u"aac"_qs);

        // The target's folder flag and room lead to this path, and each case has its own database,
        // so exactly one message is expected.
        const nlohmann::json messages = c.at("folderCourseRoomChat/r1");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.begin().value()["type"], "audio");
        EXPECT_EQ(messages.begin().value()["url"], "https://cdn.example/velmora/voice.m4a");
        bloc->close();
        // Background work must have ended before the next case starts, so that nothing of this one
        // carries over into it.
        EXPECT_TRUE(waitUntil([] { return platform::DetachedTasks::running() == 0; }, 10s));
    }
}

}  // namespace voice_message_test
}  // namespace app
