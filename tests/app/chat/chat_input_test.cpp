/*
 * Drives the chat input bloc with texts, pictures and voice messages and checks what comes out:
 * database nodes, uploads, admin notifications and the state shown to the user. Input joins the
 * bloc to an in-memory database, a fake picker, a fake recorder and callbacks that record their
 * calls. A test calls make() for a target first, then run() for each event, and then reads the
 * records.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <memory>

#include "app/api/security.h"
#include "app/blocs/chat/chat_input_bloc.h"
#include "app/storage/local_repo.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/app/chat/fake_voice_recorder.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace chat_input_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

class FakePicker : public ImagePicker {
public:
    // Left empty, it stands for a picker the user cancelled. It is read at the time of the pick,
    // so a test can set it after make().
    std::optional<QString> next;
    QCoro::Task<std::optional<QString>> pickImage() override { co_return next; }
};

// The bloc stays null until make() is called, and the destructor closes it while the recorders its
// callbacks write to still exist.
struct Input {
    chat_test::ChatWorld world;
    std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
    std::shared_ptr<chat_test::FakeVoiceRecorder> recorder = std::make_shared<chat_test::FakeVoiceRecorder>();
    std::vector<nlohmann::ordered_json> notifications;
    std::vector<std::pair<QString, Mime>> uploads;
    bool uploadFails = false;
    std::shared_ptr<ChatInputBloc> bloc;

    Input() {
        // The plain text behind the stored value is the VEL that the expected notification topics
        // carry.
        SignInData session = cloud_test::CloudTestBackend::session("42");
        // Stored as the server sends it: the cipher text and the IV.
        session.cd = (Security::encrypt(u"VEL"_qs) + u":"_qs +
                      QString::fromLatin1(Security::settingsKeys().signingIv.toBase64()))
                         .toStdString();
        LocalRepo::setUserData(session);
    }
    ~Input() {
        if (bloc) bloc->close();
    }
    // The target's first flag picks the folder course rooms, the second a group chat, and the text
    // is the room. A default target, {}, is therefore the help chat, which needs no course.
    void make(FirebaseHelper::ChatTarget target, std::optional<AllCourseData> course = std::nullopt) {
        ChatInputBloc::Options options;
        options.target = std::move(target);
        options.course = std::move(course);
        options.picker = picker;
        options.recorder = recorder;
        options.upload = [this](QString path, Mime mime) -> QCoro::Task<QString> {
            uploads.push_back({path, mime});
            if (uploadFails) throw std::runtime_error("bucket refused");
            co_return u"https://files.example/"_qs + QFileInfo(path).fileName();
        };
        options.notifyAdmins = [this](nlohmann::ordered_json body) -> QCoro::Task<> {
            notifications.push_back(std::move(body));
            co_return;
        };
        bloc = std::make_shared<ChatInputBloc>(std::move(options), world.helper("42"));
    }
    const ChatInputState& state() const { return bloc->state(); }
    // Runs an event to the end of what it changes.
    void run(ChatInputEvent event) {
        // A copy, as state() returns a reference into the bloc that would change along with it,
        // and the comparison below would never see a difference.
        const ChatInputState before = state();
        bloc->add(std::move(event));
        // Either a message went out or a notice appeared. An event that changes neither, such as
        // an empty text, uses up the full second, and that is no failure here.
        waitUntil([&] { return state().sent != before.sent || state().noticeSerial != before.noticeSerial; },
                  1s);
        // Leaves time for work that ends after the counter has moved.
        testing_support::spin(20ms);
    }
    // For nodes whose child key is generated and so unknown to the test. Anything but exactly one
    // child fails the test, and an empty or missing node gives null instead of an invalid
    // iterator.
    nlohmann::json only(const std::string& path) const {
        const nlohmann::json node = world.at(path);
        EXPECT_TRUE(node.is_object() && node.size() == 1) << path << ": " << node.dump();
        return node.is_object() && !node.empty() ? node.begin().value() : nlohmann::json();
    }
};

// These values return in the expected group notification: "physics" in the topic, "Physics Batch"
// in the title and "c7" as the course id.
AllCourseData course() {
    AllCourseData c;
    c.id = nlohmann::ordered_json("c7");
    c.courseSlug = nlohmann::ordered_json("physics");
    c.courseName = nlohmann::ordered_json("Physics Batch");
    return c;
}

TEST(ChatInput, TextsGoToTheHelpChatOrTheRoomOfTheCoursesKind) {
    // The last column tells whether a written message carries a readStatus, which only the help
    // chat's do.
    struct Row {
        const char* name;
        FirebaseHelper::ChatTarget target;
        const char* node;
        bool readStatus;
    } rows[] = {{"help chat", {false, false, {}}, "helpChats/42/chats", true},
                {"folder course room", {true, true, u"r1"_qs}, "folderCourseRoomChat/r1", false},
                {"other course room", {false, true, u"r1"_qs}, "data/CourseRoomChat/r1", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new database for each row, so the count of messages below starts from zero.
        Input input;
        input.make(row.target, course());
        input.run(SendChatText{QString()});
        EXPECT_TRUE(input.world.at(row.node).is_null()) << "an empty field sends nothing";
        EXPECT_TRUE(input.notifications.empty());

        // Only a text of length zero is dropped. Two blanks are a message like any other, hence
        // two messages and two notifications at the end.
        input.run(SendChatText{u"  "_qs});
        input.run(SendChatText{u"When is the test?"_qs});
        const nlohmann::json messages = input.world.at(row.node);
        ASSERT_EQ(messages.size(), 2u) << "blanks are sent as they are";
        nlohmann::json written;
        for (const auto& [key, m] : messages.items())
            if (m["userComment"] == "When is the test?") written = m;
        // The message was looked up by its text because its key is generated on writing.
        EXPECT_EQ(written["userId"], "42");
        EXPECT_EQ(written["userName"], "asha");
        EXPECT_EQ(written["userFlag"], "0");
        EXPECT_TRUE(written["postedAt"].is_number_integer());
        EXPECT_TRUE(written["userTime"].is_string());
        EXPECT_EQ(written.contains("readStatus"), row.readStatus);
        EXPECT_FALSE(written.contains("image"));
        EXPECT_EQ(input.notifications.size(), 2u);
        EXPECT_EQ(input.state().fieldText, QString());
    }
}

TEST(ChatInput, HelpChatTextsRaiseTheUnreadCounterAndPicturesLeaveIt) {
    Input input;
    // A child the counter update knows nothing of. It survives only if the update merges into the
    // node instead of replacing it.
    input.world.set("helpChats/42/unread/keep", "me");
    input.make({});
    input.run(SendChatText{u"first"_qs});
    nlohmann::json unread = input.world.at("helpChats/42/unread");
    EXPECT_EQ(unread["admin"], 1);
    EXPECT_EQ(unread["lastMessage"], "first");
    EXPECT_TRUE(unread["lastMessageTime"].is_number_integer());
    EXPECT_EQ(unread["user"], 0);
    EXPECT_EQ(unread["keep"], "me");
    input.run(SendChatText{u"second"_qs});
    EXPECT_EQ(input.world.at("helpChats/42/unread/admin"), 2);

    // The upper-case ending must still be taken for a picture. The message joins the two texts in
    // the chat, while the unread counter stays at 2.
    input.picker->next = u"/home/a/Pictures/board.PNG"_qs;
    input.run(SendChatImage{});
    EXPECT_EQ(input.world.at("helpChats/42/unread/admin"), 2);
    EXPECT_EQ(input.world.at("helpChats/42/chats").size(), 3u);
    EXPECT_EQ(input.notifications.size(), 2u) << "pictures send no notification";
    ASSERT_EQ(input.uploads.size(), 1u);
    EXPECT_EQ(input.uploads[0].second, Mime::image);
}

TEST(ChatInput, TheAdminNotificationBodiesForTheHelpChatAndAGroupChat) {
    Input help;
    help.make({});
    help.run(SendChatText{u"Need help"_qs});
    ASSERT_EQ(help.notifications.size(), 1u);
    nlohmann::ordered_json body = help.notifications[0];
    // The id differs from run to run, so it is checked for being a positive number and then
    // replaced by a fixed text. After that the whole body can be compared.
    const std::string id = body["message"]["data"]["notification_id"].get<std::string>();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(QString::fromStdString(id).toLongLong() > 0, true);
    body["message"]["data"]["notification_id"] = "ID";
    // The body is ordered JSON, which keeps its keys as inserted, so this comparison covers their
    // order as well as their values.
    EXPECT_EQ(
        body.dump(),
        R"({"message":{"topic":"com.quilo.admin-VEL-chat-notification","data":{"body":"Need help","itemid":"42",)"
        R"("notification_title":"Asha","title":"Asha","itemtype":"CHAT","url":"","image":"",)"
        R"("topic_url":"/topics/com.quilo.admin-VEL-chat-notification","notification_id":"ID"}}})");

    Input group;
    // A group chat's topic is made of the course slug and the room, here physics and r1. The body
    // also gains roomId, courseId and isFolder, the last "1" for a folder course.
    group.make({true, true, u"r1"_qs}, course());
    group.run(SendChatText{u"Hi all"_qs});
    ASSERT_EQ(group.notifications.size(), 1u);
    body = group.notifications[0];
    body["message"]["data"]["notification_id"] = "ID";
    EXPECT_EQ(
        body.dump(),
        R"({"message":{"topic":"com.quilo.admin-VEL-physics-r1","data":{"body":"Hi all","itemid":"0",)"
        R"("notification_title":"New Message in Physics Batch Group Chat",)"
        R"("title":"New Message in Physics Batch Group Chat","itemtype":"GROUP_CHAT","url":"","image":"",)"
        R"("topic_url":"com.quilo.admin-VEL-physics-r1","notification_id":"ID","roomId":"r1",)"
        R"("courseId":"c7","isFolder":"1"}}})");
    EXPECT_TRUE(group.world.at("helpChats/42/unread").is_null()) << "group chats keep no counter";
}

TEST(ChatInput, AFailedWriteGivesTheTextBackWithTheErrorAndSendsNoNotification) {
    Input input;
    input.make({});
    // Set after make(), so the bloc is built normally and only the sending fails.
    input.world.database.failWrites = true;
    input.run(SendChatText{u"Lost?"_qs});
    EXPECT_EQ(input.state().fieldText, u"Lost?"_qs);
    // The serial rises once when the field is cleared and once more when the text returns, so a
    // field that was never cleared would not reach 2.
    EXPECT_GE(input.state().fieldSerial, 2u) << "cleared at once, then given back";
    EXPECT_EQ(input.state().notice, u"Permission denied"_qs);
    EXPECT_TRUE(input.notifications.empty());
    EXPECT_TRUE(input.world.at("helpChats/42").is_null()) << "no message, no counter";
}

TEST(ChatInput, FilesOfOtherKindsAndFailedUploadsWriteNothing) {
    struct Row {
        // The uploads column counts attempts. A file of the wrong kind is refused before the
        // upload starts, giving 0; a failing upload was at least tried, giving 1.
        const char* name;
        ChatInputEvent event;
        bool uploadFails;
        std::size_t uploads;
    } rows[] = {
        {"a picked program", SendChatImage{}, false, 0},
        {"a recording of another kind", SendVoiceFile{u"/tmp/voice.wav"_qs}, false, 0},
        {"a failed upload", SendVoiceFile{u"/tmp/voice.aac"_qs}, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Input input;
        input.make({});
        // Only the picture row reads this; the voice rows bring their own path.
        input.picker->next = u"/home/a/setup.exe"_qs;
        input.uploadFails = row.uploadFails;
        input.run(row.event);
        EXPECT_EQ(input.uploads.size(), row.uploads);
        EXPECT_EQ(input.state().notice, u"Encountered unexpected error. "_qs);
        EXPECT_TRUE(input.world.at("helpChats/42").is_null());
    }
    Input cancelled;
    cancelled.make({});
    // Added directly, not through run(), because a cancelled pick is expected to change neither of
    // the counters that run() waits for.
    cancelled.bloc->add(SendChatImage{});
    testing_support::spin(50ms);
    EXPECT_TRUE(cancelled.uploads.empty()) << "a cancelled picker writes nothing";
}

TEST(ChatInput, AVoiceMessageIsRecordedUploadedAsAudioAndWrittenWithItsType) {
    Input input;
    input.make({false, true, u"r1"_qs}, course());
    input.recorder->available = false;
    input.run(StartVoiceRecording{});
    EXPECT_EQ(input.state().notice, u"No microphone was found"_qs);
    EXPECT_FALSE(input.state().recording);
    EXPECT_TRUE(input.uploads.empty());

    input.recorder->available = true;
    // Starting to record moves neither counter of run(), so the event is added directly and the
    // recording flag is awaited. Sending before that flag is set would find no recording in
    // progress.
    input.bloc->add(StartVoiceRecording{});
    ASSERT_TRUE(waitUntil([&] { return input.state().recording; }, 1s));
    input.run(SendVoiceRecording{});
    EXPECT_FALSE(input.state().recording);
    ASSERT_EQ(input.uploads.size(), 1u);
    EXPECT_EQ(input.uploads[0].second, Mime::audio);
    // Exactly one child also shows that the refused start above wrote nothing.
    const nlohmann::json written = input.only("data/CourseRoomChat/r1");
    EXPECT_EQ(written["type"], "audio");
    // The stub's base address followed by the recorded file's name, so the message holds the
    // address that the upload returned and not the local path.
    EXPECT_EQ(written["url"], "https://files.example/voice-1.m4a");
    EXPECT_FALSE(written.contains("userComment"));
    EXPECT_TRUE(input.notifications.empty());
}

}  // namespace chat_input_test
}  // namespace app
