#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/firebase/firebase_helper.h"
#include "app/models/all_course_data.h"
#include "app/models/group_chat_room_model.h"
#include "platform/bloc/bloc.h"

namespace app {

// A course's rooms (the course's chat tab), loaded again by the same event (its "Retry").
struct LoadChatRooms {
    QString courseId;
    QString courseSlug;
    bool isFolderCourse = false;
    bool operator==(const LoadChatRooms&) const = default;
};
// One room opened by its ids (a notification): the course first, then its rooms.
struct LoadChatRoomById {
    QString courseId;
    QString roomId;
    bool isFolderCourse = false;
    bool operator==(const LoadChatRoomById&) const = default;
};
using GroupChatRoomsEvent = std::variant<LoadChatRooms, LoadChatRoomById>;

struct ChatRoomsLoading {
    bool operator==(const ChatRoomsLoading&) const = default;
};
// The rooms, the General room first; empty: "No Active Rooms".
struct ChatRoomsLoaded {
    std::vector<GroupChatRoomModel> rooms;
    bool operator==(const ChatRoomsLoaded&) const = default;
};
// The room asked for by id, with its course (none when the course is not found).
struct ChatRoomFound {
    GroupChatRoomModel room;
    std::optional<AllCourseData> course;
    bool operator==(const ChatRoomFound&) const = default;
};
// No room of the course has that id, or the course has no rooms: "No data".
struct ChatRoomNotFound {
    bool operator==(const ChatRoomNotFound&) const = default;
};
// A failed fetch, shown with "Retry": a plain sentence, and what failed (for the log).
struct ChatRoomsError {
    QString message;
    QString detail;
    bool operator==(const ChatRoomsError&) const = default;
};
using GroupChatRoomsState =
    std::variant<ChatRoomsLoading, ChatRoomsLoaded, ChatRoomFound, ChatRoomNotFound, ChatRoomsError>;

// The room list of a course's chat tab and the opening of one room by ids; one per screen.
class GroupChatRoomsBloc : public platform::Bloc<GroupChatRoomsEvent, GroupChatRoomsState> {
public:
    // The course by id: the folder course, or the first course of the course request.
    using CourseFetcher =
        std::function<QCoro::Task<std::optional<AllCourseData>>(QString courseId, bool isFolder)>;

    explicit GroupChatRoomsBloc(FirebaseHelper database = FirebaseHelper(), CourseFetcher fetchCourse = {});

    static QString failureText() { return u"Something went wrong"_qs; }

private:
    FirebaseHelper m_database;
    CourseFetcher m_fetchCourse;
};

}  // namespace app
