/*
 * Answers two requests about a course's chat rooms: list them all, or find one by its id. Both
 * handlers emit the loading state, then a single result, with an exception turned into the error
 * state. Finding one room takes two steps in a fixed order, since the room query needs the slug of
 * the course fetched first.
 */
#include "app/blocs/chat/group_chat_rooms_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/json_read.h"

namespace app {
namespace group_chat_rooms_bloc {

// The helper and the parameters live in the coroutine's frame, so they outlast the awaited
// request.
QCoro::Task<std::optional<AllCourseData>> fetchCourseById(QString courseId, bool isFolder) {
    NetworkHelper helper;
    const nlohmann::ordered_json params = {{"id", courseId.toStdString()}};
    if (isFolder) co_return co_await helper.getFolderCourseById(params);
    std::vector<AllCourseData> courses = co_await helper.getCourseById(params);
    if (courses.empty()) co_return std::nullopt;
    co_return std::move(courses.front());
}

// A missing course or slug gives an empty text, and the rooms are still asked for with it.
QString slugOf(const std::optional<AllCourseData>& course) {
    if (!course || !course->courseSlug) return {};
    return QString::fromStdString(json::textForm(*course->courseSlug));
}

}  // namespace group_chat_rooms_bloc

using namespace group_chat_rooms_bloc;

GroupChatRoomsBloc::GroupChatRoomsBloc(FirebaseHelper database, CourseFetcher fetchCourse)
    : Bloc(ChatRoomsLoading{}), m_database(std::move(database)), m_fetchCourse(std::move(fetchCourse)) {
    if (!m_fetchCourse) m_fetchCourse = fetchCourseById;
    on<LoadChatRooms>([this](const LoadChatRooms& event, Emit emit) -> QCoro::Task<> {
        emit(ChatRoomsLoading{});
        try {
            std::vector<GroupChatRoomModel> rooms =
                co_await m_database.getChatRooms(event.courseId, event.courseSlug, event.isFolderCourse);
            // An empty list is a loaded state too; ChatRoomNotFound belongs to the search by id.
            emit(ChatRoomsLoaded{std::move(rooms)});
        } catch (const std::exception& e) {
            emit(ChatRoomsError{failureText(), QString::fromUtf8(e.what())});
        }
    });
    on<LoadChatRoomById>([this](const LoadChatRoomById& event, Emit emit) -> QCoro::Task<> {
        emit(ChatRoomsLoading{});
        try {
            std::optional<AllCourseData> course =
                co_await m_fetchCourse(event.courseId, event.isFolderCourse);
            const std::vector<GroupChatRoomModel> rooms =
                co_await m_database.getChatRooms(event.courseId, slugOf(course), event.isFolderCourse);
            const std::string wanted = event.roomId.toStdString();
            for (const GroupChatRoomModel& room : rooms) {
                if (room.roomId == wanted) {
                    // The course can be moved out inside the loop because the coroutine ends right
                    // after; the first matching room wins.
                    emit(ChatRoomFound{room, std::move(course)});
                    co_return;
                }
            }
            emit(ChatRoomNotFound{});
        } catch (const std::exception& e) {
            emit(ChatRoomsError{failureText(), QString::fromUtf8(e.what())});
        }
    });
}

}  // namespace app
