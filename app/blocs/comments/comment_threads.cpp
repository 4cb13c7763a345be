/*
 * Builds the database paths of comment threads, opens queries on them and writes new comments and
 * replies. The entry points taking a CommentThread branch on feedPost and pass to the variant for
 * feed posts or recorded videos; replies() and the writers get their path from threadNode(), so
 * reading and writing replies meet at the same node. A comment goes under a fresh pushed key. A
 * reply goes under a small integer key, which several writers may want at once, so writeReply()
 * claims it by a transaction and moves on when it is taken.
 */
#include "app/blocs/comments/comment_threads.h"

#include <charconv>

#include "platform/cloud/database_error.h"
#include "platform/cloud/server_value.h"

namespace app {
namespace comment_threads {

// Accepts exactly what replyIndexOf in comment_records.cpp accepts. The two have to stay alike, or
// a reply could be written under a key that the reader skips.
std::optional<long long> integerKey(const std::string& key) {
    long long value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace comment_threads

using platform::DatabaseQuery;
using platform::DatabaseReference;

DatabaseQuery CommentThreads::recordedVideoCommentsStream(const QString& videoId, bool folderCourse,
                                                          bool all) const {
    return m_database.recordedVideoCommentsStream(videoId, folderCourse, all);
}

DatabaseQuery CommentThreads::feedCommentsStream(const QString& postId, bool all) const {
    return m_database.feedCommentsStream(postId, all);
}

DatabaseReference CommentThreads::threadNode(const CommentThread& thread) const {
    // Tested first, so folderCourse plays no part for a feed post.
    if (thread.feedPost)
        return m_database.staticReference()
            .child(QString::fromUtf8(FirebaseNodes::feedComments))
            .child(QString::fromStdString(FirebaseHelper::key(thread.itemId)));
    // The suffix is added before the id becomes a key: video "v12" has its folder course thread
    // under the key made from "v12_f", apart from the plain one.
    const QString node = thread.folderCourse ? thread.itemId + u"_f"_qs : thread.itemId;
    return m_database.staticReference()
        .child(QString::fromUtf8(FirebaseNodes::recordedComments))
        .child(QString::fromStdString(FirebaseHelper::key(node)));
}

DatabaseQuery CommentThreads::recordedVideoCommentsReplyStream(const QString& commentKey,
                                                               const QString& videoId,
                                                               bool folderCourse) const {
    // The braces fill CommentThread in the order itemId, folderCourse, feedPost; swapping the two
    // flags would compile and point at another thread.
    return replies({videoId, folderCourse, false}, commentKey);
}

DatabaseQuery CommentThreads::feedCommentsReplyStream(const QString& postId,
                                                      const QString& commentKey) const {
    return replies({postId, false, true}, commentKey);
}

DatabaseQuery CommentThreads::comments(const CommentThread& thread, bool all) const {
    return thread.feedPost ? feedCommentsStream(thread.itemId, all)
                           : recordedVideoCommentsStream(thread.itemId, thread.folderCourse, all);
}

// Firebase orders integer keys by number, so the window holds the highest indexes: of replies 0 to
// 59, those from 10 to 59. The low end is then missing from the snapshot, which readCommentReplies
// copes with.
DatabaseQuery CommentThreads::replies(const CommentThread& thread, const QString& commentKey) const {
    return threadNode(thread)
        .child(QString::fromStdString(FirebaseHelper::key(commentKey)))
        .child(QString::fromUtf8(FirebaseNodes::replies))
        .orderByKey()
        .limitToLast(kReplyWindow);
}

// A failure to get the user is not passed on: both values become "" and the write still goes ahead
// with them.
std::pair<std::string, std::string> CommentThreads::author() const {
    try {
        const SignInData user = m_database.user();
        return {user.userid, user.name};
    } catch (const std::exception&) {
        return {};
    }
}

// Empty optionals become "" here, not null. "postedAt" is a placeholder that the server replaces
// with its own clock when it stores the node, so the writer's clock does not matter, and a
// record's own postedAt is not used.
nlohmann::ordered_json CommentThreads::nodeOf(const std::optional<std::string>& text,
                                              const std::optional<std::string>& userId,
                                              const std::optional<std::string>& userName) {
    return {{"userComment", text.value_or("")},
            {"postedAt", platform::ServerValue::timestamp()},
            {"userId", userId.value_or("")},
            {"userName", userName.value_or("")}};
}

QCoro::Task<> CommentThreads::addCommentToRecordedVideo(QString videoId, bool folderCourse,
                                                        CommonCommentData comment) const {
    const CommentThread thread{videoId, folderCourse, false};
    // push() makes a new unique key, so two people commenting at once do not meet and a plain
    // set() is enough, without the transaction that replies need.
    const DatabaseReference node = threadNode(thread).push();
    co_await node.set(nodeOf(comment.userComment, comment.userId, comment.userName));
}

QCoro::Task<> CommentThreads::addCommentToFeedPost(QString postId, CommonCommentData comment) const {
    const CommentThread thread{postId, false, true};
    const DatabaseReference node = threadNode(thread).push();
    co_await node.set(nodeOf(comment.userComment, comment.userId, comment.userName));
}

// Gives `wanted` if it is an integer and free, otherwise the highest integer key plus one. With 0
// and 2 present, "1" stays "1", "2" becomes "3" and "abc" becomes "3". An empty node starts from
// -1, so there "abc" becomes "0".
std::string CommentThreads::replyKey(const nlohmann::json& current, const std::string& wanted) {
    long long highest = -1;
    bool taken = false;
    auto consider = [&](const std::string& key) {
        if (key == wanted) taken = true;
        if (auto index = comment_threads::integerKey(key)) highest = std::max(highest, *index);
    };
    if (current.is_array()) {
        for (std::size_t i = 0; i < current.size(); ++i)
            if (!current[i].is_null()) consider(std::to_string(i));
    } else if (current.is_object()) {
        // Keys that are no integer can make `wanted` taken but do not raise the highest.
        for (const auto& [key, value] : current.items()) consider(key);
    }
    if (!taken && comment_threads::integerKey(wanted)) return wanted;
    return std::to_string(highest + 1);
}

QCoro::Task<QString> CommentThreads::writeReply(DatabaseReference repliesNode, CommonCommentReply reply,
                                                QString replyIndex) const {
    const nlohmann::ordered_json node = nodeOf(reply.userComment, reply.userId, reply.userName);
    const std::string wanted = replyIndex.trimmed().toStdString();
    // Only the new reply goes out, as a write of its own child made only while that child is free:
    // nobody else's reply is written back with it, so none written meanwhile can be lost and none
    // needs the right to be rewritten. A taken key sends it to the one above the highest, read
    // fresh from the thread.
    std::string key = wanted;
    // An integer key is tried at once, without a read; if it is taken the transaction finds out.
    // Anything else, such as an empty string, cannot be tried, so the thread has to be read first.
    if (!comment_threads::integerKey(wanted)) {
        const platform::DataSnapshot fresh = co_await repliesNode.get();
        key = replyKey(fresh.rawValue(), wanted);
    }
    // Firebase may run a handler more than once as it learns the current value, so this one just
    // looks at its argument and returns a copy of the prepared node. Returning nothing calls the
    // transaction off and leaves the stored value alone.
    const platform::TransactionHandler createOnly =
        [node](const platform::DataSnapshot& current) -> std::optional<nlohmann::ordered_json> {
        if (!current.rawValue().is_null()) return std::nullopt;
        return node;
    };
    // With replies 0 to 4 present and "3" wanted, the first try is refused, the fresh read gives 4
    // as the highest, and the second try goes to "5". If someone takes "5" in between, the next
    // read leads to "6".
    for (int attempt = 0; attempt < kReplyAttempts; ++attempt) {
        const platform::TransactionResult result =
            co_await repliesNode.child(QString::fromStdString(key)).runTransaction(createOnly);
        // The key is answered because it may not be the one asked for.
        if (result.committed) co_return QString::fromStdString(key);
        const platform::DataSnapshot fresh = co_await repliesNode.get();
        key = replyKey(fresh.rawValue(), wanted);
    }
    // Reached when kReplyAttempts tries were all refused. Throwing keeps the caller from reporting
    // a reply that was not stored.
    throw platform::DatabaseError(u"aborted"_qs, u"The reply was not written"_qs);
}

QCoro::Task<QString> CommentThreads::pushMessagesToRecordedVideoCommentReply(QString commentKey,
                                                                             QString videoId,
                                                                             bool folderCourse,
                                                                             CommonCommentReply reply,
                                                                             QString replyIndex) const {
    const CommentThread thread{videoId, folderCourse, false};
    const DatabaseReference node = threadNode(thread)
                                       .child(QString::fromStdString(FirebaseHelper::key(commentKey)))
                                       .child(QString::fromUtf8(FirebaseNodes::replies));
    // The parameters are taken by value and moved on, so that the coroutines own their data while
    // they are suspended.
    co_return co_await writeReply(node, std::move(reply), std::move(replyIndex));
}

QCoro::Task<QString> CommentThreads::addReplyToFeedPostComment(QString commentKey, CommonCommentReply reply,
                                                               QString postId, QString replyIndex) const {
    const CommentThread thread{postId, false, true};
    const DatabaseReference node = threadNode(thread)
                                       .child(QString::fromStdString(FirebaseHelper::key(commentKey)))
                                       .child(QString::fromUtf8(FirebaseNodes::replies));
    co_return co_await writeReply(node, std::move(reply), std::move(replyIndex));
}

// postedAt stays unset in the record, as nodeOf() supplies the time. Blank text is not refused
// here; CommonCommentsBloc checks that before it calls.
QCoro::Task<> CommentThreads::addComment(CommentThread thread, QString text) const {
    const auto [userId, userName] = author();
    CommonCommentData comment;
    comment.userComment = text.toStdString();
    comment.userId = userId;
    comment.userName = userName;
    if (thread.feedPost)
        co_await addCommentToFeedPost(thread.itemId, std::move(comment));
    else
        co_await addCommentToRecordedVideo(thread.itemId, thread.folderCourse, std::move(comment));
}

QCoro::Task<QString> CommentThreads::addReply(CommentThread thread, QString commentKey, QString text,
                                              QString replyIndex) const {
    // The author is looked up before the first await, so the reply carries the user of the moment
    // it was sent, even if the key takes several tries.
    const auto [userId, userName] = author();
    CommonCommentReply reply;
    reply.userComment = text.toStdString();
    reply.userId = userId;
    reply.userName = userName;
    if (thread.feedPost)
        co_return co_await addReplyToFeedPostComment(commentKey, std::move(reply), thread.itemId, replyIndex);
    co_return co_await pushMessagesToRecordedVideoCommentReply(commentKey, thread.itemId, thread.folderCourse,
                                                               std::move(reply), replyIndex);
}

}  // namespace app
