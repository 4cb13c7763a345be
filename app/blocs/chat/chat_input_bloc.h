#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "app/api/mime.h"
#include "app/blocs/chat/chat_input_state.h"
#include "app/blocs/chat/image_picker.h"
#include "app/blocs/chat/voice_recorder.h"
#include "app/firebase/firebase_helper.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/bloc.h"

namespace app {

// One message input row of the help chat or of a course room: texts, pictures and voice messages,
// the help chat's unread counters and the admins' notification after a text. Made by its row.
class ChatInputBloc : public platform::Bloc<ChatInputEvent, ChatInputState> {
public:
    // Uploads a file and answers its public address; fails with the text the student sees.
    using Uploader = std::function<QCoro::Task<QString>(QString filePath, Mime mime)>;
    // Sends the admins' notification request body.
    using AdminNotifier = std::function<QCoro::Task<>(nlohmann::ordered_json body)>;

    static constexpr const char* kAdminTopicPrefix = "com.quilo.admin-";

    struct Options {
        FirebaseHelper::ChatTarget target;    // the help chat when not a group chat
        std::optional<AllCourseData> course;  // a room's course
        std::shared_ptr<ImagePicker> picker;
        std::shared_ptr<VoiceRecorder> recorder;
        Uploader upload;             // the presigned upload unless a test gives its own
        AdminNotifier notifyAdmins;  // "post/sendAdminNotification" unless a test gives its own
        // The admins' topics begin with it (the flavor's value; the default is this build's).
        QString adminTopicPrefix = QString::fromLatin1(kAdminTopicPrefix);
    };

    // The only kinds of file that reach the upload.
    static bool isAllowedImage(const QString& path);
    static bool isAllowedRecording(const QString& path);
    // The upload's own failure text, also for a refused file.
    static QString uploadFailure();

    // The admins' notification of a text message (all data values texts).
    static nlohmann::ordered_json adminNotificationBody(const QString& topicPrefix, const QString& text,
                                                        const FirebaseHelper::ChatTarget& target,
                                                        const std::optional<AllCourseData>& course,
                                                        std::int64_t nowMs);

    explicit ChatInputBloc(Options options, FirebaseHelper database = FirebaseHelper());
    ~ChatInputBloc() override;

private:
    QCoro::Task<> sendText(QString text);
    QCoro::Task<> sendFile(QString path, bool audio);
    void notice(const QString& text);
    void update(const std::function<void(ChatInputState&)>& change);

    Options m_options;
    FirebaseHelper m_database;
};

}  // namespace app
