/*
 * Handles eight kinds of request about doubts, their teachers, exams and comments, each with its
 * own coroutine that builds the JSON fields, awaits one network call and emits the outcome. The
 * coroutines keep nothing in the object, so requests may overlap, and a receiver sorts out the
 * answers by the request or id inside the state. Loads and posts announce themselves with a
 * loading state first, while deletions do not. An exception becomes an error state, and DoubtError
 * carries the failed event so that its receiver can tell which request it was.
 */
#include "app/blocs/community/doubt_bloc.h"

#include "app/api/api_end_points.h"
#include "app/api/network_helper.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Gives the UTF-8 bytes of the text, the encoding the JSON library expects in its strings.
std::string wireText(const QString& value) { return value.toStdString(); }

}  // namespace

// Lets a screen match a state to its own list request. DoubtError is shared by several kinds of
// event, so it counts only if the event inside is a LoadDoubt: a failed DeleteDoubt gives nullopt,
// a failed LoadDoubt gives that request back.
std::optional<LoadDoubt> doubtListRequestOf(const DoubtState& state) {
    if (const auto* error = std::get_if<DoubtError>(&state)) {
        if (const auto* load = std::get_if<LoadDoubt>(&error->request)) return *load;
        return std::nullopt;
    }
    if (const auto* loading = std::get_if<DoubtLoading>(&state)) return loading->request;
    if (const auto* loaded = std::get_if<DoubtLoaded>(&state)) return loaded->request;
    if (const auto* none = std::get_if<NoDoubts>(&state)) return none->request;
    return std::nullopt;
}

// Each alternative of DoubtEvent has its handler here; a new event type needs its own registration
// as well as a place in the variant. The lambdas only start the static coroutines and are not
// coroutines themselves, so no capture has to survive an await.
DoubtBloc::DoubtBloc(NetworkHelper& network) : Bloc(DoubtInitial{}), m_network(network) {
    on<LoadDoubt>([this](const LoadDoubt& event, Emit emit) { return loadDoubt(&m_network, event, emit); });
    on<LoadDoubtTeacher>([this](const LoadDoubtTeacher& event, Emit emit) {
        return loadDoubtTeacher(&m_network, event, emit);
    });
    on<LoadDoubtExam>(
        [this](const LoadDoubtExam& event, Emit emit) { return loadDoubtExam(&m_network, event, emit); });
    on<AddDoubt>([this](const AddDoubt& event, Emit emit) { return addDoubt(&m_network, event, emit); });
    on<LoadAddDoubtComment>([this](const LoadAddDoubtComment& event, Emit emit) {
        return loadDoubtComment(&m_network, event, emit);
    });
    on<AddComment>(
        [this](const AddComment& event, Emit emit) { return addComment(&m_network, event, emit); });
    on<DeleteDoubt>(
        [this](const DeleteDoubt& event, Emit emit) { return deleteDoubt(&m_network, event, emit); });
    on<DeleteComment>(
        [this](const DeleteComment& event, Emit emit) { return deleteComment(&m_network, event, emit); });
}

// Loads one page of doubts. The states carry the whole event, so two tabs asking for the same
// course with different user filters can tell their answers apart.
QCoro::Task<> DoubtBloc::loadDoubt(NetworkHelper* network, LoadDoubt event, Emit emit) {
    emit(DoubtLoading{event});
    try {
        // A blank filter stands for the signed-in student.
        const std::string user =
            event.userFilter.trimmed().isEmpty() ? LocalRepo::getUserId() : wireText(event.userFilter);
        // For course "12", start "0" and a filter of two spaces, user_id is the stored student's
        // id; a filter of "-1" is sent unchanged. The states still hold the filter as it was
        // given, not the id put in its place, so a receiver must compare with the original event.
        Json query{
            {"course_id", wireText(event.courseId)}, {"start", wireText(event.start)}, {"user_id", user}};
        std::vector<DoubtData> list = co_await network->getdoubt(std::move(query));
        if (list.empty()) {
            emit(NoDoubts{event});
            co_return;
        }
        emit(DoubtLoaded{event, std::move(list)});
    } catch (...) {
        emit(DoubtError{event, platform::currentExceptionText()});
    }
}

// Loads the teachers of a course in a single request without an offset; the course id alone ties
// the states to it.
QCoro::Task<> DoubtBloc::loadDoubtTeacher(NetworkHelper* network, LoadDoubtTeacher event, Emit emit) {
    emit(DoubtTeacherLoading{event.courseId});
    try {
        // The key here is "courseid", while the doubt list and addDoubt send "course_id"; the
        // spellings are not interchangeable.
        Json query{{"courseid", wireText(event.courseId)}};
        std::vector<DoubtTeacherData> list = co_await network->getDoubtTecher(std::move(query));
        if (list.empty()) {
            emit(NoDoubtTeachers{event.courseId});
            co_return;
        }
        emit(DoubtTeacherLoaded{event.courseId, std::move(list)});
    } catch (...) {
        emit(DoubtError{event, platform::currentExceptionText()});
    }
}

// Loads one page of exams. Its loading, loaded and empty states carry no request; only a failure
// does, through DoubtError.
QCoro::Task<> DoubtBloc::loadDoubtExam(NetworkHelper* network, LoadDoubtExam event, Emit emit) {
    emit(DoubtExamLoading{});
    try {
        Json query{{"start", wireText(event.start)}};
        std::vector<DoubtExamData> list = co_await network->getDoubtExam(std::move(query));
        if (list.empty()) {
            emit(NoDoubtExams{});
            co_return;
        }
        emit(DoubtExamLoaded{std::move(list)});
    } catch (...) {
        emit(DoubtError{event, platform::currentExceptionText()});
    }
}

// Posts a new doubt under the stored student's id and name, which the event does not carry. They
// are read inside the try, so an exception from the storage also ends in DoubtError.
QCoro::Task<> DoubtBloc::addDoubt(NetworkHelper* network, AddDoubt event, Emit emit) {
    emit(AddingDoubt{});
    try {
        const std::string userId = LocalRepo::getUserId();
        const std::string userName = LocalRepo::getUserName();
        Json body{{"doubt", wireText(event.doubt)},
                  {"exam_id", wireText(event.examId)},
                  {"user_id", userId},
                  {"user_name", userName},
                  {"course_id", wireText(event.courseId)},
                  {"teacher_id", wireText(event.teacherId)},
                  {"image_url", wireText(event.imageUrl)},
                  {"teacher_name", wireText(event.teacherName)}};
        // DoubtAdded needs a true result, not merely a call that returned. It carries the event,
        // so a receiver can recognise its own post.
        if (co_await network->addDoubt(std::move(body))) emit(DoubtAdded{event});
    } catch (...) {
        emit(DoubtError{event, platform::currentExceptionText()});
    }
}

// Loads one page of a doubt's comments. It borrows the exam loading state, which has no doubt id,
// so that state alone does not show whose load began. A failure goes out as AddDoubtCommentError,
// not DoubtError, and like the other outcomes names the doubt.
QCoro::Task<> DoubtBloc::loadDoubtComment(NetworkHelper* network, LoadAddDoubtComment event, Emit emit) {
    emit(DoubtExamLoading{});
    try {
        Json query{{"doubt_id", wireText(event.doubtId)}, {"start", wireText(event.start)}};
        std::vector<AddDoubtCommentData> list = co_await network->getDoubtComment(std::move(query));
        if (list.empty()) {
            emit(AddDoubtCommentNoData{event.doubtId});
            co_return;
        }
        emit(AddDoubtCommentLoaded{event.doubtId, std::move(list)});
    } catch (...) {
        emit(AddDoubtCommentError{event.doubtId, platform::currentExceptionText()});
    }
}

// Posts a comment on a doubt in the same way as addDoubt, with the author taken from storage.
// AddingDoubt is shared with it, so only CommentAdded or the event in DoubtError tells the two
// apart.
QCoro::Task<> DoubtBloc::addComment(NetworkHelper* network, AddComment event, Emit emit) {
    emit(AddingDoubt{});
    try {
        const std::string userId = LocalRepo::getUserId();
        const std::string userName = LocalRepo::getUserName();
        Json body{{"doubt_id", wireText(event.doubtId)},
                  {"comment", wireText(event.comment)},
                  {"user_id", userId},
                  {"user_name", userName},
                  {"image_url", wireText(event.imageUrl)}};
        if (co_await network->addcomment(std::move(body))) emit(CommentAdded{event});
    } catch (...) {
        emit(DoubtError{event, platform::currentExceptionText()});
    }
}

// Removes a doubt. No loading state is emitted, so a list on show stays the current state until
// the deletion succeeds or fails.
QCoro::Task<> DoubtBloc::deleteDoubt(NetworkHelper* network, DeleteDoubt event, Emit emit) {
    try {
        // Another 2xx answer removed nothing: the list stays as it is.
        Json body{{"doubt_id", wireText(event.doubtId)}};
        if (co_await network->deleteDoubt(std::move(body))) emit(DoubtDeleted{event.doubtId});
    } catch (...) {
        emit(DoubtError{event, platform::currentExceptionText()});
    }
}

// Removes a comment by its own id; the parent doubt is neither sent nor named in the state, so a
// receiver finds the comment by commentId.
QCoro::Task<> DoubtBloc::deleteComment(NetworkHelper* network, DeleteComment event, Emit emit) {
    try {
        Json body{{"comment_id", wireText(event.commentId)}};
        // This goes through the general status call with an explicit end point, and as in
        // deleteDoubt a false result emits nothing.
        if (co_await network->statusTest(ApiEndPoints::deleteDoubtComment, std::move(body)))
            emit(CommentDeleted{event.commentId});
    } catch (...) {
        emit(DoubtError{event, platform::currentExceptionText()});
    }
}

}  // namespace app
