#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "app/models/add_doubt_comment_data.h"
#include "app/models/doubt_data.h"
#include "app/models/doubt_exam_data.h"
#include "app/models/doubt_teacher_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The doubts of a course ("-1": of no particular course). `userFilter` blank asks for the
// signed-in student's own doubts, "-1" for everyone's.
struct LoadDoubt {
    QString start;
    QString courseId;
    QString userFilter;
    bool operator==(const LoadDoubt&) const = default;
};
struct LoadDoubtTeacher {
    QString courseId;
    bool operator==(const LoadDoubtTeacher&) const = default;
};
struct LoadDoubtExam {
    QString start;
    bool operator==(const LoadDoubtExam&) const = default;
};
struct AddDoubt {
    QString doubt;
    QString examId;
    QString courseId;
    QString teacherId;
    QString imageUrl;
    QString teacherName;
    bool operator==(const AddDoubt&) const = default;
};
struct LoadAddDoubtComment {
    QString doubtId;
    QString start;
    bool operator==(const LoadAddDoubtComment&) const = default;
};
struct AddComment {
    QString doubtId;
    QString comment;
    QString imageUrl;
    bool operator==(const AddComment&) const = default;
};
struct DeleteDoubt {
    QString doubtId;
    bool operator==(const DeleteDoubt&) const = default;
};
struct DeleteComment {
    QString commentId;
    bool operator==(const DeleteComment&) const = default;
};

using DoubtEvent = std::variant<LoadDoubt, LoadDoubtTeacher, LoadDoubtExam, AddDoubt, LoadAddDoubtComment,
                                AddComment, DeleteDoubt, DeleteComment>;

// The list, teacher and comment states name the request they answer: several screens share the
// machine at once (a course's "All Doubts" and "My Doubts" tabs, the post screen, the comments),
// and each takes only the answers to its own requests.
struct DoubtInitial {
    bool operator==(const DoubtInitial&) const = default;
};
struct DoubtLoading {
    LoadDoubt request;
    bool operator==(const DoubtLoading&) const = default;
};
struct DoubtLoaded {
    LoadDoubt request;
    std::vector<DoubtData> list;
    bool operator==(const DoubtLoaded&) const = default;
};
struct NoDoubts {
    LoadDoubt request;
    bool operator==(const NoDoubts&) const = default;
};
struct DoubtTeacherLoading {
    QString courseId;
    bool operator==(const DoubtTeacherLoading&) const = default;
};
struct DoubtTeacherLoaded {
    QString courseId;
    std::vector<DoubtTeacherData> list;
    bool operator==(const DoubtTeacherLoaded&) const = default;
};
struct NoDoubtTeachers {
    QString courseId;
    bool operator==(const NoDoubtTeachers&) const = default;
};
// Also emitted when a comment load starts.
struct DoubtExamLoading {
    bool operator==(const DoubtExamLoading&) const = default;
};
struct DoubtExamLoaded {
    std::vector<DoubtExamData> list;
    bool operator==(const DoubtExamLoaded&) const = default;
};
struct NoDoubtExams {
    bool operator==(const NoDoubtExams&) const = default;
};
// Also emitted when posting a comment starts.
struct AddingDoubt {
    bool operator==(const AddingDoubt&) const = default;
};
struct DoubtAdded {
    AddDoubt request;
    bool operator==(const DoubtAdded&) const = default;
};
struct CommentAdded {
    AddComment request;
    bool operator==(const CommentAdded&) const = default;
};
struct DoubtDeleted {
    QString doubtId;
    bool operator==(const DoubtDeleted&) const = default;
};
struct CommentDeleted {
    QString commentId;
    bool operator==(const CommentDeleted&) const = default;
};
struct AddDoubtCommentLoaded {
    QString doubtId;
    std::vector<AddDoubtCommentData> list;
    bool operator==(const AddDoubtCommentLoaded&) const = default;
};
struct AddDoubtCommentNoData {
    QString doubtId;
    bool operator==(const AddDoubtCommentNoData&) const = default;
};
struct AddDoubtCommentError {
    QString doubtId;
    QString message;
    bool operator==(const AddDoubtCommentError&) const = default;
};
// Any other failure, with the event whose handling failed.
struct DoubtError {
    DoubtEvent request;
    QString message;
    bool operator==(const DoubtError&) const = default;
};

using DoubtState =
    std::variant<DoubtInitial, DoubtLoading, DoubtLoaded, NoDoubts, DoubtTeacherLoading, DoubtTeacherLoaded,
                 NoDoubtTeachers, DoubtExamLoading, DoubtExamLoaded, NoDoubtExams, AddingDoubt, DoubtAdded,
                 CommentAdded, DoubtDeleted, CommentDeleted, AddDoubtCommentLoaded, AddDoubtCommentNoData,
                 AddDoubtCommentError, DoubtError>;

// The doubt list request a state answers: its own for the list states, the failed one for a
// list's DoubtError; none for every other state.
std::optional<LoadDoubt> doubtListRequestOf(const DoubtState& state);

// The doubts of the courses, their teachers and exams, and the comments of a doubt.
class DoubtBloc : public platform::Bloc<DoubtEvent, DoubtState> {
public:
    // `network` must outlive the state machine.
    explicit DoubtBloc(NetworkHelper& network);

private:
    static QCoro::Task<> loadDoubt(NetworkHelper* network, LoadDoubt event, Emit emit);
    static QCoro::Task<> loadDoubtTeacher(NetworkHelper* network, LoadDoubtTeacher event, Emit emit);
    static QCoro::Task<> loadDoubtExam(NetworkHelper* network, LoadDoubtExam event, Emit emit);
    static QCoro::Task<> addDoubt(NetworkHelper* network, AddDoubt event, Emit emit);
    static QCoro::Task<> loadDoubtComment(NetworkHelper* network, LoadAddDoubtComment event, Emit emit);
    static QCoro::Task<> addComment(NetworkHelper* network, AddComment event, Emit emit);
    static QCoro::Task<> deleteDoubt(NetworkHelper* network, DeleteDoubt event, Emit emit);
    static QCoro::Task<> deleteComment(NetworkHelper* network, DeleteComment event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
