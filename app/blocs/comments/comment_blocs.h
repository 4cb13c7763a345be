/*
 * Defines the events, states and blocs behind a comment list and a reply list. Events name a
 * thread by itemId, folderCourse and feedPost, which the blocs pass on as a CommentThread; states
 * carry either a whole list, a message or nothing but the fact itself. Both blocs own their
 * CommentThreads and one subscription, which a load event fills and close() empties. Events and
 * states compare by value.
 */
#pragma once

#include <QString>
#include <memory>
#include <variant>
#include <vector>

#include "app/blocs/comments/comment_threads.h"
#include "platform/bloc/bloc.h"
#include "platform/bloc/subscription.h"

namespace app::comments {

// The comments of one recorded video or feed post.
struct LoadComments {
    QString itemId;
    // Picks the folder course's separate thread of the same video; it has no effect when feedPost
    // is true.
    bool folderCourse = false;
    // False asks for the newest 50 comments, true for the whole thread.
    bool loadAll = false;
    bool feedPost = false;
    bool operator==(const LoadComments&) const = default;
};
// Blank text is ignored without any state in reply.
struct AddComment {
    QString text;
    QString itemId;
    bool folderCourse = false;
    bool feedPost = false;
    bool operator==(const AddComment&) const = default;
};
using CommonCommentsEvent = std::variant<LoadComments, AddComment>;

struct CommonCommentsInitial {
    bool operator==(const CommonCommentsInitial&) const = default;
};
struct CommonCommentsLoading {
    bool operator==(const CommonCommentsLoading&) const = default;
};
// Holds the complete list from one snapshot, so it replaces the earlier list instead of adding to
// it.
struct CommonCommentsLoaded {
    std::vector<CommonCommentData> comments;  // newest first
    bool operator==(const CommonCommentsLoaded&) const = default;
};
// The write has finished. It carries no list, so a screen that wants to go on showing the comments
// must keep those of the last CommonCommentsLoaded.
struct CommentAdded {
    bool operator==(const CommentAdded&) const = default;
};
// Comes from a failed load, a failed write or the live query itself; the message is the
// exception's own text.
struct CommonCommentsError {
    QString message;
    bool operator==(const CommonCommentsError&) const = default;
};
using CommonCommentsState = std::variant<CommonCommentsInitial, CommonCommentsLoading, CommonCommentsLoaded,
                                         CommentAdded, CommonCommentsError>;

// One comment's replies.
struct LoadReplies {
    QString itemId;
    bool folderCourse = false;
    bool feedPost = false;
    // The comment's node key, as found in CommonCommentData::key.
    QString commentKey;
    bool operator==(const LoadReplies&) const = default;
};
struct AddReply {
    QString text;
    QString itemId;
    bool folderCourse = false;
    bool feedPost = false;
    QString commentKey;
    // A wish, not a promise: "3" is used while that key is free, otherwise the reply goes above
    // the highest integer key present.
    QString replyIndex;  // the number of replies shown
    bool operator==(const AddReply&) const = default;
};
using CommentRepliesEvent = std::variant<LoadReplies, AddReply>;

struct CommentRepliesInitial {
    bool operator==(const CommentRepliesInitial&) const = default;
};
struct CommentRepliesLoading {
    bool operator==(const CommentRepliesLoading&) const = default;
};
// Holds at most the last 50 replies by key, because the query behind it is limited to that window.
struct CommentRepliesLoaded {
    std::vector<CommonCommentReply> replies;  // newest first
    bool operator==(const CommentRepliesLoaded&) const = default;
};
struct ReplyAdded {
    bool operator==(const ReplyAdded&) const = default;
};
struct CommentRepliesError {
    QString message;
    bool operator==(const CommentRepliesError&) const = default;
};
using CommentRepliesState = std::variant<CommentRepliesInitial, CommentRepliesLoading, CommentRepliesLoaded,
                                         ReplyAdded, CommentRepliesError>;

}  // namespace app::comments

namespace app {

// The comments of one thread, followed live from LoadComments until closed; a comment is added
// while the subscription stays open. One per screen, closed with it.
class CommonCommentsBloc
    : public platform::Bloc<comments::CommonCommentsEvent, comments::CommonCommentsState> {
public:
    explicit CommonCommentsBloc(CommentThreads threads = CommentThreads());
    ~CommonCommentsBloc() override;
    void close() override;
    bool isSubscribed() const { return m_live.active(); }

private:
    CommentThreads m_threads;
    // Filled by LoadComments and emptied by close(); isSubscribed() reports on it.
    platform::Subscription m_live;
};

// One comment's replies, the same way.
class CommentRepliesBloc
    : public platform::Bloc<comments::CommentRepliesEvent, comments::CommentRepliesState> {
public:
    explicit CommentRepliesBloc(CommentThreads threads = CommentThreads());
    ~CommentRepliesBloc() override;
    void close() override;
    bool isSubscribed() const { return m_live.active(); }

private:
    CommentThreads m_threads;
    platform::Subscription m_live;
};

}  // namespace app
