#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/chat/group_chat_bloc.h"
#include "app/blocs/chat/group_chat_rooms_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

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
    void apply(const GroupChatState& state);
    void showPinned(const std::optional<PinnedComment>& pinned);

    Params m_params;
    std::shared_ptr<GroupChatBloc> m_bloc;
    platform::Subscription m_subscription;
    ChatMessageList* m_list = nullptr;
    ChatInputField* m_input = nullptr;
    QVBoxLayout* m_pinnedHolder = nullptr;
    QWidget* m_pinned = nullptr;
    std::optional<PinnedComment> m_shownPinned;
    std::uint64_t m_arrivals = 0;
    std::uint64_t m_noticeSerial = 0;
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

// The course tab "Groups": the student's rooms of one course.
class GroupChatRooms : public QWidget {
    Q_OBJECT
public:
    GroupChatRooms(QString courseId, QString courseSlug, bool isFolderCourse,
                   FirebaseHelper database = FirebaseHelper(), QWidget* parent = nullptr);
    ~GroupChatRooms() override;

    GroupChatRoomsBloc* bloc() const { return m_bloc.get(); }
    std::vector<GroupChatRoomCard*> cards() const;
    QWidget* content() const { return m_content; }
    void reload();

private:
    void apply(const GroupChatRoomsState& state);
    void setContent(QWidget* content);

    QString m_courseId;
    QString m_courseSlug;
    bool m_isFolderCourse;
    FirebaseHelper m_database;
    std::shared_ptr<GroupChatRoomsBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_holder = nullptr;
    QWidget* m_content = nullptr;
};

// A room opened from a notification: the course, then its rooms, then the named room.
class GroupChatByIdScreen : public QWidget {
    Q_OBJECT
public:
    GroupChatByIdScreen(QString courseId, QString roomId, bool isFolderCourse,
                        FirebaseHelper database = FirebaseHelper(),
                        GroupChatRoomsBloc::CourseFetcher fetchCourse = {}, QWidget* parent = nullptr);
    ~GroupChatByIdScreen() override;

    GroupChatRoomsBloc* bloc() const { return m_bloc.get(); }
    QWidget* content() const { return m_content; }
    GroupChatScreen* room() const;
    void reload();

private:
    void apply(const GroupChatRoomsState& state);
    void setContent(QWidget* content);

    QString m_courseId;
    QString m_roomId;
    bool m_isFolderCourse;
    FirebaseHelper m_database;
    std::shared_ptr<GroupChatRoomsBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_holder = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
