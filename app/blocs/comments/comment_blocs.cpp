/*
 * Turns load and add events into states for two live lists, a thread's comments and one comment's
 * replies. A load event opens a query through CommentThreads and keeps its subscription in m_live;
 * from then on the value callback emits a complete new list for a snapshot. An add event just
 * writes and reports success, and the new entry reaches the list through the subscription, so a
 * load has to come first for it to show. Exceptions become error states.
 */
#include "app/blocs/comments/comment_blocs.h"

#include "platform/cloud/database_error.h"

namespace app {
namespace comment_blocs {

// Text of nothing but white space counts as blank too: "  " trims to "".
bool isBlankText(const QString& text) { return text.trimmed().isEmpty(); }

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace comment_blocs

CommonCommentsBloc::CommonCommentsBloc(CommentThreads threads)
    : Bloc(comments::CommonCommentsInitial{}), m_threads(std::move(threads)) {
    on<comments::LoadComments>([this](const comments::LoadComments& event, Emit emit) {
        emit(comments::CommonCommentsLoading{});
        try {
            const CommentThread thread{event.itemId, event.folderCourse, event.feedPost};
            // The subscription has to outlive this handler, so it goes into the member; a second
            // LoadComments puts its own in place of the one held.
            m_live = m_threads.comments(thread, event.loadAll)
                         .onValue(
                             [emit](const platform::DataSnapshot& snapshot) {
                                 // The list is rebuilt from the full snapshot, not patched, and
                                 // readComments has already sorted it.
                                 emit(comments::CommonCommentsLoaded{readComments(snapshot.rawValue())});
                             },
                             [emit](const platform::DatabaseError& error) {
                                 emit(comments::CommonCommentsError{QString::fromUtf8(error.what())});
                             });
        } catch (const std::exception& e) {
            emit(comments::CommonCommentsError{comment_blocs::errorText(e)});
        }
    });
    on<comments::AddComment>([this](const comments::AddComment& event, Emit emit) -> QCoro::Task<> {
        // Blank text ends the event without a write and without a state, so a caller sees neither
        // success nor error.
        if (comment_blocs::isBlankText(event.text)) co_return;
        try {
            const CommentThread thread{event.itemId, event.folderCourse, event.feedPost};
            co_await m_threads.addComment(thread, event.text);
            emit(comments::CommentAdded{});
        } catch (const std::exception& e) {
            emit(comments::CommonCommentsError{comment_blocs::errorText(e)});
        }
    });
}

CommonCommentsBloc::~CommonCommentsBloc() = default;

void CommonCommentsBloc::close() {
    // The subscription goes before the base closes, so that its callbacks, which emit, are not
    // left attached to a closed bloc.
    m_live.reset();
    Bloc::close();
}

CommentRepliesBloc::CommentRepliesBloc(CommentThreads threads)
    : Bloc(comments::CommentRepliesInitial{}), m_threads(std::move(threads)) {
    on<comments::LoadReplies>([this](const comments::LoadReplies& event, Emit emit) {
        emit(comments::CommentRepliesLoading{});
        try {
            const CommentThread thread{event.itemId, event.folderCourse, event.feedPost};
            m_live = m_threads.replies(thread, event.commentKey)
                         .onValue(
                             [emit](const platform::DataSnapshot& snapshot) {
                                 std::vector<CommonCommentReply> replies =
                                     readCommentReplies(snapshot.rawValue());
                                 // readCommentReplies answers in index order, so the newest-first
                                 // order has to be made here, unlike for comments.
                                 sortNewestFirst(replies);
                                 emit(comments::CommentRepliesLoaded{std::move(replies)});
                             },
                             [emit](const platform::DatabaseError& error) {
                                 emit(comments::CommentRepliesError{QString::fromUtf8(error.what())});
                             });
        } catch (const std::exception& e) {
            emit(comments::CommentRepliesError{comment_blocs::errorText(e)});
        }
    });
    on<comments::AddReply>([this](const comments::AddReply& event, Emit emit) -> QCoro::Task<> {
        // A reply needs its comment's key as well as a text, since the key is part of the path it
        // is written to.
        if (comment_blocs::isBlankText(event.text) || comment_blocs::isBlankText(event.commentKey)) co_return;
        try {
            const CommentThread thread{event.itemId, event.folderCourse, event.feedPost};
            // The key the reply ended up under is dropped here; it may differ from
            // event.replyIndex when that was taken.
            co_await m_threads.addReply(thread, event.commentKey, event.text, event.replyIndex);
            emit(comments::ReplyAdded{});
        } catch (const std::exception& e) {
            emit(comments::CommentRepliesError{comment_blocs::errorText(e)});
        }
    });
}

CommentRepliesBloc::~CommentRepliesBloc() = default;

void CommentRepliesBloc::close() {
    // Same order as in CommonCommentsBloc::close(): first the subscription, then the base.
    m_live.reset();
    Bloc::close();
}

}  // namespace app
