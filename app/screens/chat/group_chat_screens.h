#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/chat/group_chat_bloc.h"
#include "app/blocs/chat/group_chat_rooms_bloc.h"
#include "app/models/all_course_data.h"
#include "app/screens/chat/chat_machine_hold.h"

class QLabel;
class QVBoxLayout;

namespace app {

class ChatInputField;
class ChatMessageList;

// One room of a course: its pinned message, the last 20 messages and older pages of 20 as the
// reader nears the oldest end, later messages live, and the input row unless only the admins
// may write.
class GroupChatScreen : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool openedFromList = false;
        bool isFolderCourse = false;
        QString roomId;
        GroupChatRoomModel room;
        std::optional<QString> roomName;  // the app bar's title (given by the room card)
        std::optional<AllCourseData> course;
    };
    static constexpr double kOlderPageReach = 400.0;

    explicit GroupChatScreen(Params params, FirebaseHelper database = FirebaseHelper(),
                             QWidget* parent = nullptr);
    ~GroupChatScreen() override;

    GroupChatBloc* bloc() const { return m_bloc.get(); }
    ChatMessageList* list() const { return m_list; }
    ChatInputField* input() const { return m_input; }
    QWidget* pinnedCard() const { return m_pinned; }

private:
    void showPinned(const std::optional<PinnedComment>& pinned);

    Params m_params;
    ChatMessageList* m_list = nullptr;
    ChatInputField* m_input = nullptr;
    QVBoxLayout* m_pinnedHolder = nullptr;
    QWidget* m_pinned = nullptr;
    std::optional<PinnedComment> m_shownPinned;
    ChatMachineHold<GroupChatBloc> m_bloc;
};

// A room of the list: the groups picture, the name in bold and the day the room was made.
class GroupChatRoomCard : public QWidget {
    Q_OBJECT
public:
    GroupChatRoomCard(GroupChatRoomModel room, bool isFolderCourse, std::optional<AllCourseData> course,
                      FirebaseHelper database = FirebaseHelper(), QWidget* parent = nullptr);
    // "dd MMMM yyyy" of the local creation day, English month names; "" without one.
    static QString createdText(const std::optional<std::int64_t>& createdAt);
    void open();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GroupChatRoomModel m_room;
    bool m_isFolderCourse;
    std::optional<AllCourseData> m_course;
    FirebaseHelper m_database;
};

// A course's rooms over GroupChatRoomsBloc: the whole list as cards, or, filtered to one room, that
// room itself ("No data" when the course has no such room). Loading shows a loader and a failed
// fetch the error view with "Retry".
class CourseChatRooms : public QWidget {
    Q_OBJECT
public:
    ~CourseChatRooms() override;

    GroupChatRoomsBloc* bloc() const { return m_bloc.get(); }
    QWidget* content() const { return m_content; }
    void reload();

protected:
    struct Params {
        QString courseId;
        QString courseSlug;
        std::optional<QString> roomId;  // the filter: this room alone
        bool isFolderCourse = false;
    };
    CourseChatRooms(Params params, FirebaseHelper database, GroupChatRoomsBloc::CourseFetcher fetchCourse,
                    QWidget* parent);

private:
    void apply(const GroupChatRoomsState& state);
    void showList(const std::vector<GroupChatRoomModel>& rooms);
    void showRoom(const ChatRoomFound& found);
    void setContent(QWidget* content);

    Params m_params;
    FirebaseHelper m_database;
    QVBoxLayout* m_holder = nullptr;
    QWidget* m_content = nullptr;
    ChatMachineHold<GroupChatRoomsBloc> m_bloc;
};

// The course tab "Groups": the student's rooms of one course.
class GroupChatRooms : public CourseChatRooms {
    Q_OBJECT
public:
    GroupChatRooms(QString courseId, QString courseSlug, bool isFolderCourse,
                   FirebaseHelper database = FirebaseHelper(), QWidget* parent = nullptr);

    std::vector<GroupChatRoomCard*> cards() const;
};

// A room opened from a notification: the course, then its rooms, then the named room.
class GroupChatByIdScreen : public CourseChatRooms {
    Q_OBJECT
public:
    GroupChatByIdScreen(QString courseId, QString roomId, bool isFolderCourse,
                        FirebaseHelper database = FirebaseHelper(),
                        GroupChatRoomsBloc::CourseFetcher fetchCourse = {}, QWidget* parent = nullptr);

    GroupChatScreen* room() const;
};

}  // namespace app
