#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/blocs/comments/comment_records.h"
#include "app/firebase/firebase_helper.h"

namespace app {

// Where a thread lives: a recorded video's ("_f" appended for a folder course) or a feed post's.
struct CommentThread {
    QString itemId;
    bool folderCourse = false;
    bool feedPost = false;
    bool operator==(const CommentThread&) const = default;
};

// The comment threads on the institute's own database (never a linked institute's). Comments and
// replies are written with the server's time stamp and the signed-in user's id and name.
class CommentThreads {
public:
    static constexpr int kReplyWindow = 50;
    // Keys a reply tries before it gives up (each taken by another reply meanwhile).
    static constexpr int kReplyAttempts = 25;

    explicit CommentThreads(FirebaseHelper database = FirebaseHelper()) : m_database(std::move(database)) {}

    platform::DatabaseQuery recordedVideoCommentsStream(const QString& videoId, bool folderCourse,
                                                        bool all) const;
    platform::DatabaseQuery feedCommentsStream(const QString& postId, bool all) const;
    platform::DatabaseQuery recordedVideoCommentsReplyStream(const QString& commentKey,
                                                             const QString& videoId, bool folderCourse) const;
    platform::DatabaseQuery feedCommentsReplyStream(const QString& postId, const QString& commentKey) const;
    QCoro::Task<> addCommentToRecordedVideo(QString videoId, bool folderCourse,
                                            CommonCommentData comment) const;
    QCoro::Task<> addCommentToFeedPost(QString postId, CommonCommentData comment) const;
    // The reply under `replyIndex` when that is free, else under the key above the highest
    // integer key present; one transaction, so nothing is replaced. Answers the key used.
    QCoro::Task<QString> pushMessagesToRecordedVideoCommentReply(QString commentKey, QString videoId,
                                                                 bool folderCourse, CommonCommentReply reply,
                                                                 QString replyIndex) const;
    QCoro::Task<QString> addReplyToFeedPostComment(QString commentKey, CommonCommentReply reply,
                                                   QString postId, QString replyIndex) const;

    // The thread's comments (the newest 50 unless `all`) and one comment's replies.
    platform::DatabaseQuery comments(const CommentThread& thread, bool all) const;
    platform::DatabaseQuery replies(const CommentThread& thread, const QString& commentKey) const;
    QCoro::Task<> addComment(CommentThread thread, QString text) const;
    QCoro::Task<QString> addReply(CommentThread thread, QString commentKey, QString text,
                                  QString replyIndex) const;

    // The node written for a comment or reply: the four fields, "postedAt" the server's time.
    static nlohmann::ordered_json nodeOf(const std::optional<std::string>& text,
                                         const std::optional<std::string>& userId,
                                         const std::optional<std::string>& userName);
    // The key a reply takes in a "replies" node holding `current`.
    static std::string replyKey(const nlohmann::json& current, const std::string& wanted);

    const FirebaseHelper& database() const { return m_database; }

private:
    platform::DatabaseReference threadNode(const CommentThread& thread) const;
    QCoro::Task<QString> writeReply(platform::DatabaseReference repliesNode, CommonCommentReply reply,
                                    QString replyIndex) const;
    // The signed-in user's id and name; "" for each when nobody is signed in.
    std::pair<std::string, std::string> author() const;

    FirebaseHelper m_database;
};

}  // namespace app
