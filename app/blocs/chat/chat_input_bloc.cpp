/*
 * Runs a chat's input row: it turns send and recording events into uploads, database writes and
 * changes of one state object. Texts go through sendText, which also notifies the admins; pictures
 * and recordings share sendFile, which uploads first and then writes a message with the link.
 * After a wait the code checks isClosed() before it changes the state. Serial numbers in the state
 * mark repeated events, such as the same notice twice.
 */
#include "app/blocs/chat/chat_input_bloc.h"

#include <QDateTime>
#include <QFileInfo>

#include "app/api/bucket_file_upload_helper.h"
#include "app/api/network_helper.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace chat_input_bloc {

// Compares only the part after the last dot, in lower case: "photo.JPG" gives "jpg" and passes as
// an image. A name without a suffix gives an empty text and is refused. The content of the file is
// not looked at.
bool hasExtension(const QString& path, std::initializer_list<const char*> allowed) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* extension : allowed)
        if (suffix == QLatin1String(extension)) return true;
    return false;
}

// Reads the course field chosen by the member pointer as text; a missing course or an unset value
// gives an empty text, so callers need no check.
std::string courseText(const std::optional<AllCourseData>& course,
                       AllCourseData::Value AllCourseData::*member) {
    if (!course) return {};
    const AllCourseData::Value& value = (*course).*member;
    return value ? json::textForm(*value) : std::string();
}

QCoro::Task<QString> presignedUpload(QString filePath, Mime mime) {
    co_return co_await BucketFileUploadHelper::uploadFile(BucketFileUploadHelper::FailureNotice(),
                                                          std::move(filePath), mime);
}

// The helper is a local of the coroutine and so lives until the request ends, independent of the
// machine that started it.
QCoro::Task<> sendAdminNotification(nlohmann::ordered_json body) {
    NetworkHelper helper;
    co_await helper.sendAdminNotification(std::move(body));
}

}  // namespace chat_input_bloc

using namespace chat_input_bloc;

bool ChatInputBloc::isAllowedImage(const QString& path) {
    return hasExtension(path, {"jpg", "jpeg", "png", "gif", "webp"});
}

bool ChatInputBloc::isAllowedRecording(const QString& path) { return hasExtension(path, {"m4a", "aac"}); }

QString ChatInputBloc::uploadFailure() { return u"Encountered unexpected error. "_qs; }

// With prefix "p-" and code "7", the help chat's topic is "p-7-chat-notification"; a room "3" of a
// course with slug "math" gets "p-7-math-3". The time serves as the notification id and is passed
// in, so the same input and stored user data give the same body.
nlohmann::ordered_json ChatInputBloc::adminNotificationBody(const QString& topicPrefix, const QString& text,
                                                            const FirebaseHelper::ChatTarget& target,
                                                            const std::optional<AllCourseData>& course,
                                                            std::int64_t nowMs) {
    const std::string prefix = topicPrefix.toStdString();
    const std::string code = LocalRepo::getCD();
    const std::string body = text.toStdString();
    const std::string id = std::to_string(nowMs);
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    std::string topic;
    if (!target.isGroupChat) {
        topic = prefix + code + "-chat-notification";
        const std::string name = LocalRepo::getUserName();
        // A braced list of pairs that begin with a text becomes a JSON object, not an array.
        data = {{"body", body},
                {"itemid", LocalRepo::getUserId()},
                {"notification_title", name},
                {"title", name},
                {"itemtype", "CHAT"},
                {"url", ""},
                {"image", ""},
                {"topic_url", "/topics/" + topic},
                {"notification_id", id}};
    } else {
        const std::string roomId = target.roomId.toStdString();
        topic = prefix + code + "-" + courseText(course, &AllCourseData::courseSlug) + "-" + roomId;
        const std::string title =
            "New Message in " + courseText(course, &AllCourseData::courseName) + " Group Chat";
        // Flags and numbers are written as texts here too. Unlike in the help chat, the topic
        // stands in "topic_url" without the "/topics/" prefix.
        data = {{"body", body},
                {"itemid", "0"},
                {"notification_title", title},
                {"title", title},
                {"itemtype", "GROUP_CHAT"},
                {"url", ""},
                {"image", ""},
                {"topic_url", topic},
                {"notification_id", id},
                {"roomId", roomId},
                {"courseId", courseText(course, &AllCourseData::id)},
                {"isFolder", target.isFolderCourse ? "1" : "0"}};
    }
    return {{"message", {{"topic", topic}, {"data", data}}}};
}

ChatInputBloc::ChatInputBloc(Options options, FirebaseHelper database)
    : Bloc(ChatInputState{}), m_options(std::move(options)), m_database(std::move(database)) {
    // Empty functions are replaced once here, so the send paths call them without a check. The
    // picker and recorder have no such default and are tested for null at each use.
    if (!m_options.upload) m_options.upload = presignedUpload;
    if (!m_options.notifyAdmins) m_options.notifyAdmins = sendAdminNotification;
    if (m_options.recorder) {
        // The callback holds a bare pointer to this machine, which is why the destructor has to
        // clear it.
        m_options.recorder->onRecordingChanged = [this](bool recording) {
            update([&](ChatInputState& s) { s.recording = recording; });
        };
    }

    on<SendChatText>(
        [this](const SendChatText& event, Emit) -> QCoro::Task<> { co_await sendText(event.text); });
    on<SendChatImage>([this](const SendChatImage&, Emit) -> QCoro::Task<> {
        if (!m_options.picker) co_return;
        const std::optional<QString> picked = co_await m_options.picker->pickImage();
        if (isClosed() || !picked) co_return;  // cancelled: nothing is written
        co_await sendFile(*picked, false);
    });
    on<StartVoiceRecording>([this](const StartVoiceRecording&, Emit) {
        // A second start during a recording is ignored, so the running recording goes on.
        if (!m_options.recorder || m_options.recorder->isRecording()) return;
        QString error;
        if (!m_options.recorder->start(&error)) notice(error);
        // Asks the recorder instead of assuming success, so a failed start leaves the row out of
        // recording mode.
        update([&](ChatInputState& s) { s.recording = m_options.recorder->isRecording(); });
    });
    on<CancelVoiceRecording>([this](const CancelVoiceRecording&, Emit) {
        if (!m_options.recorder) return;
        m_options.recorder->cancel();
        update([](ChatInputState& s) { s.recording = false; });
    });
    on<SendVoiceRecording>([this](const SendVoiceRecording&, Emit) -> QCoro::Task<> {
        if (!m_options.recorder) co_return;
        const std::optional<QString> file = m_options.recorder->stop();
        // Lowered before the upload, so the row leaves recording mode at once; when stop() yields
        // no file, nothing is sent.
        update([](ChatInputState& s) { s.recording = false; });
        if (file) co_await sendFile(*file, true);
    });
    on<SendVoiceFile>(
        [this](const SendVoiceFile& event, Emit) -> QCoro::Task<> { co_await sendFile(event.path, true); });
}

ChatInputBloc::~ChatInputBloc() {
    if (m_options.recorder) {
        // Cleared before cancel(), which could otherwise report the change to a machine that is
        // being destroyed.
        m_options.recorder->onRecordingChanged = {};
        if (m_options.recorder->isRecording()) m_options.recorder->cancel();
    }
}

// Changes a copy of the whole state and emits it in one go. Nothing is awaited between the copy
// and the emit, so changes made by other handlers during their waits are kept.
void ChatInputBloc::update(const std::function<void(ChatInputState&)>& change) {
    ChatInputState next = state();
    change(next);
    emit(std::move(next));
}

// Raising the serial makes two notices with the same text unequal as states, so the second one can
// be noticed.
void ChatInputBloc::notice(const QString& text) {
    update([&](ChatInputState& s) {
        s.notice = text;
        ++s.noticeSerial;
    });
}

// Clears the field first, then writes, and notifies the admins only after the write succeeded.
QCoro::Task<> ChatInputBloc::sendText(QString text) {
    // A text of blanks only is sent as it is; an empty one is not.
    if (text.isEmpty()) co_return;
    // The serial tells the field to take over the empty text, even if the state's text was already
    // empty.
    update([](ChatInputState& s) {
        s.fieldText.clear();
        ++s.fieldSerial;
    });
    try {
        co_await m_database.onSendButtonPressed(text, m_options.target);
    } catch (const std::exception& e) {
        if (isClosed()) co_return;
        // Nothing typed is lost: the text goes back into the field, and no notification leaves.
        const QString error = QString::fromUtf8(e.what());
        update([&](ChatInputState& s) {
            s.fieldText = text;
            ++s.fieldSerial;
            s.notice = error;
            ++s.noticeSerial;
        });
        co_return;
    }
    if (isClosed()) co_return;
    update([](ChatInputState& s) { ++s.sent; });
    nlohmann::ordered_json body =
        adminNotificationBody(m_options.adminTopicPrefix, text, m_options.target, m_options.course,
                              QDateTime::currentMSecsSinceEpoch());
    // Not waited for; a failure is not the student's concern.
    platform::fireAndForget(m_options.notifyAdmins(std::move(body)),
                            u"Sending the admins' chat notification"_qs);
}

// Upload and write are separate steps with separate failures: a failed upload shows the fixed
// text, a failed write shows the exception's own.
QCoro::Task<> ChatInputBloc::sendFile(QString path, bool audio) {
    // Checked before the sending flag is raised, so a refused file causes a notice and nothing
    // else.
    if (audio ? !isAllowedRecording(path) : !isAllowedImage(path)) {
        notice(uploadFailure());
        co_return;
    }
    // Every return below lowers the flag again unless the machine has closed; a new way out must
    // do the same or the row stays in its sending state.
    update([](ChatInputState& s) { s.sending = true; });
    QString link;
    try {
        link = co_await m_options.upload(path, audio ? Mime::audio : Mime::image);
    } catch (const std::exception&) {
        // The upload's own text; no message is written.
        if (isClosed()) co_return;
        update([](ChatInputState& s) { s.sending = false; });
        notice(uploadFailure());
        co_return;
    }
    ChatData message;
    if (audio) {
        // A recording is told by its type and carries its link in url; a picture uses image and
        // leaves type untouched.
        message.url = link.toStdString();
        message.type = "audio";
    } else {
        message.image = link.toStdString();
    }
    try {
        co_await m_database.writeChatMessage(m_options.target, std::move(message));
    } catch (const std::exception& e) {
        if (isClosed()) co_return;
        const QString error = QString::fromUtf8(e.what());
        update([](ChatInputState& s) { s.sending = false; });
        notice(error);
        co_return;
    }
    if (isClosed()) co_return;
    // Both changes go out in one state, so no view sees the message counted while the row is still
    // sending.
    update([](ChatInputState& s) {
        s.sending = false;
        ++s.sent;
    });
}

}  // namespace app
