/*
 * Shows a course's group chats, as a list of room cards or as one room. CourseChatRooms sends its
 * request to the rooms bloc and replaces its whole content for each state that comes back; whether
 * a room id was given decides between list and single room. A card opens its room as a new page,
 * while the single-room path places the same GroupChatScreen inside itself. That screen draws its
 * own bloc's states into the message list and the pinned card, and scrolling near the oldest end
 * asks the bloc for more.
 */
#include "app/screens/chat/group_chat_screens.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/blocs/chat/chat_days.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/chat/chat_input_field.h"
#include "app/screens/chat/chat_message_list.h"
#include "app/screens/chat/chat_text.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/ui/pressable.h"

namespace app {
namespace group_chat_screens {

QLabel* centredNotice(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// When user() throws, the room still opens, only without a signed-in id for the message list.
std::optional<std::string> roomSignedInId(const FirebaseHelper& database) {
    try {
        return database.user().userid;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Swaps the widget in the holder and repoints the caller's `current`, which is why that is taken
// by reference. The old widget is hidden at once because deleteLater removes it only when control
// is back in the event loop, and until then both would share the space. The late deletion also
// matters when the swap starts inside the old content, as with the retry callback of the failure
// view.
void replaceRoomContent(QVBoxLayout* holder, QWidget*& current, QWidget* next) {
    if (current) {
        current->hide();
        current->deleteLater();
    }
    current = next;
    holder->addWidget(next, 1);
}

}  // namespace group_chat_screens

using namespace group_chat_screens;

// The room screen.

GroupChatScreen::GroupChatScreen(Params params, FirebaseHelper database, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"GroupChatScreen"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pinnedHolder = new QVBoxLayout;
    m_pinnedHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_pinnedHolder);
    m_list = new ChatMessageList(ChatBubbleSelector::context(true, roomSignedInId(database)), body);
    column->addWidget(m_list, 1);
    // Anything but a clear true keeps the input row. In a room where only admins write, m_input
    // stays null, so callers of input() have to check it.
    if (m_params.room.onlyAdminCanMessage != true) {
        ChatInputBloc::Options input;
        input.target = FirebaseHelper::ChatTarget{m_params.isFolderCourse, true, m_params.roomId};
        input.course = m_params.course;
        m_input = new ChatInputField(std::move(input), database, body);
        column->addWidget(m_input);
        connect(m_input, &ChatInputField::sent, this, [this] { m_list->scrollToNewest(true); });
    }
    CustomScaffold::Params frame;
    frame.body = body;
    frame.showAppBar = true;
    frame.title = m_params.roomName;
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(frame, this));

    // The callback reads m_bloc when it runs, not when it is registered, so it may be set up
    // first; the hold must be filled before the first request for an older page.
    m_list->loadOlderWithin(kOlderPageReach, [this] { m_bloc->add(LoadOlderRoomMessages{}); });
    // Created last, so that m_list and m_pinnedHolder exist before any state is drawn.
    m_bloc = ChatMachineHold<GroupChatBloc>(
        std::make_shared<GroupChatBloc>(m_params.isFolderCourse, m_params.roomId, database),
        [this](const GroupChatState& state) {
            // An empty room has no older page to ask for.
            m_list->draw({state.messages, state.initialLoadDone, state.loadingOlder, state.messageCount() > 0,
                          state.arrivals, state.notice, state.noticeSerial});
            showPinned(state.pinned);
        });
}

// Members are destroyed in reverse order and before the QWidget base deletes its children, so
// m_bloc, declared last, goes while the list its callback draws into is still there.
GroupChatScreen::~GroupChatScreen() = default;

void GroupChatScreen::showPinned(const std::optional<PinnedComment>& pinned) {
    // Runs for every state, including those that only bring messages, so an unchanged pin keeps
    // its card and its picture is not built again.
    if (pinned == m_shownPinned && (m_pinned != nullptr) == pinned.has_value()) return;
    m_shownPinned = pinned;
    if (m_pinned) {
        // The pointer is cleared right away, so pinnedCard() never returns a card that is only
        // waiting for deletion.
        m_pinned->hide();
        m_pinned->deleteLater();
        m_pinned = nullptr;
    }
    if (!pinned) return;
    auto* card = new QWidget(this);
    card->setObjectName(u"pinnedMessageCard"_qs);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#pinnedMessageCard { background: #FFF8E1; border-bottom: 1px solid #E0E0E0; }"_qs);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    auto* pin = new QLabel(u"📌"_qs, card);
    pin->setObjectName(u"pinIcon"_qs);
    row->addWidget(pin, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    // A pinned picture shows the picture with its caption below; a text shows the text alone.
    if (!pinned->image.empty()) {
        ImageBuilder::Params image;
        image.photo = QString::fromStdString(pinned->image);
        image.width = 120;
        image.height = 80;
        auto* picture = new ImageBuilder(image, card);
        picture->setObjectName(u"pinnedImage"_qs);
        column->addWidget(picture);
    }
    const QString text = QString::fromStdString(pinned->userComment.value_or(""));
    // A comment of blanks alone counts as none, which leaves a picture without a caption.
    if (!text.trimmed().isEmpty()) {
        auto* label = new ChatTextRenderer(text, card);
        label->setObjectName(u"pinnedText"_qs);
        // Limits the text to four line heights; without it a long pin would take the space from
        // the messages below.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 4);
        column->addWidget(label);
    }
    row->addLayout(column, 1);
    m_pinned = card;
    m_pinnedHolder->addWidget(card);
}

// The room card.

QString GroupChatRoomCard::createdText(const std::optional<std::int64_t>& createdAt) {
    // Only a missing time gives the empty text. The value is in milliseconds since the epoch, so 0
    // is a real date, 1 January 1970 in UTC.
    if (!createdAt) return {};
    return chatDayText(QDateTime::fromMSecsSinceEpoch(*createdAt).date());
}

GroupChatRoomCard::GroupChatRoomCard(GroupChatRoomModel room, bool isFolderCourse,
                                     std::optional<AllCourseData> course, FirebaseHelper database,
                                     QWidget* parent)
    : QWidget(parent),
      m_room(std::move(room)),
      m_isFolderCourse(isFolderCourse),
      m_course(std::move(course)),
      m_database(std::move(database)) {
    setObjectName(u"GroupChatRoomCard"_qs);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 6, 12, 6);
    auto* box = new QWidget(this);
    box->setObjectName(u"roomCardBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        u"#roomCardBox { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }"_qs);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 10, 10, 10);
    auto* picture = new QLabel(box);
    picture->setObjectName(u"roomPicture"_qs);
    picture->setFixedSize(70, 70);
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::groups(), QSize(70, 70)));
    row->addWidget(picture);
    auto* column = new QVBoxLayout;
    auto* name = new QLabel(QString::fromStdString(m_room.roomName.value_or("")), box);
    name->setObjectName(u"roomName"_qs);
    name->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    auto* created = new QLabel(createdText(m_room.createdAt), box);
    created->setObjectName(u"roomCreated"_qs);
    created->setStyleSheet(u"color: #616161;"_qs);
    column->addWidget(name);
    column->addWidget(created);
    column->addStretch(1);
    row->addLayout(column, 1);
    // Tab stops at the card, and Return or Space opens the room as a click does.
    platform::Pressable::attach(this, [this] { open(); });
}

// Reached by click and by keyboard alike. The new screen gets its own copies of the room and
// course, and a missing id or name becomes an empty string. It is created without a parent and
// handed to moveTo.
void GroupChatRoomCard::open() {
    GroupChatScreen::Params params;
    params.openedFromList = true;
    params.isFolderCourse = m_isFolderCourse;
    params.roomId = QString::fromStdString(m_room.roomId.value_or(""));
    params.room = m_room;
    params.roomName = QString::fromStdString(m_room.roomName.value_or(""));
    params.course = m_course;
    moveTo(this, new GroupChatScreen(std::move(params), m_database));
}

void GroupChatRoomCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Only a release inside the card counts, so pressing and then dragging off it cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}

// A course's rooms, all or one.

CourseChatRooms::CourseChatRooms(Params params, FirebaseHelper database,
                                 GroupChatRoomsBloc::CourseFetcher fetchCourse, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_database(std::move(database)) {
    m_holder = new QVBoxLayout(this);
    m_holder->setContentsMargins(0, 0, 0, 0);
    // The bloc gets a copy of the database because m_database is needed again for each card and
    // room screen built later; the course fetcher is used only here and can be moved.
    m_bloc = ChatMachineHold<GroupChatRoomsBloc>(
        std::make_shared<GroupChatRoomsBloc>(m_database, std::move(fetchCourse)),
        [this](const GroupChatRoomsState& state) { apply(state); });
    // Has to follow the hold, since reload() adds its event to m_bloc.
    reload();
}

CourseChatRooms::~CourseChatRooms() = default;

void CourseChatRooms::reload() {
    // The same choice serves the first load and each retry, because the filter in m_params stays
    // as constructed.
    if (m_params.roomId)
        m_bloc->add(LoadChatRoomById{m_params.courseId, *m_params.roomId, m_params.isFolderCourse});
    else
        m_bloc->add(LoadChatRooms{m_params.courseId, m_params.courseSlug, m_params.isFolderCourse});
}

void CourseChatRooms::setContent(QWidget* content) {
    // One room stands as a screen of its own: what is shown in its place has an app bar too.
    if (m_params.roomId && !qobject_cast<GroupChatScreen*>(content)) {
        CustomScaffold::Params frame;
        frame.body = content;
        frame.showAppBar = true;
        content = new CustomScaffold(frame);
    }
    // Every path to new content ends here, so m_content is either the widget just built or the
    // scaffold around it.
    replaceRoomContent(m_holder, m_content, content);
}

// Builds new content for each state instead of updating the old, so nothing kept in the widgets,
// such as the list's scroll position, survives a reload.
void CourseChatRooms::apply(const GroupChatRoomsState& state) {
    if (std::holds_alternative<ChatRoomsLoading>(state)) {
        setContent(centredNotice(u"Loading…"_qs, u"roomsLoader"_qs));
    } else if (const auto* loaded = std::get_if<ChatRoomsLoaded>(&state)) {
        // A list of rooms does not answer a request for one room, so with the filter set it reads
        // as no data.
        if (m_params.roomId)
            setContent(centredNotice(u"No data"_qs, u"noData"_qs));
        else
            showList(loaded->rooms);
    } else if (std::holds_alternative<ChatRoomNotFound>(state)) {
        setContent(centredNotice(u"No data"_qs, u"noData"_qs));
    } else if (const auto* found = std::get_if<ChatRoomFound>(&state)) {
        showRoom(*found);
    } else if (const auto* error = std::get_if<ChatRoomsError>(&state)) {
        // The button's callback goes through reload(), so it repeats the request that failed, be
        // it for the list or the one room.
        setContent(new LoadFailureView(error->message, [this] { reload(); }));
    }
}

void CourseChatRooms::showList(const std::vector<GroupChatRoomModel>& rooms) {
    if (rooms.empty()) {
        setContent(centredNotice(u"No Active Rooms"_qs, u"noRooms"_qs));
        return;
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 6, 0, 6);
    // Cards get no course, so a room opened from the list has an empty `course`, unlike one shown
    // through showRoom().
    for (const GroupChatRoomModel& room : rooms)
        column->addWidget(
            new GroupChatRoomCard(room, m_params.isFolderCourse, std::nullopt, m_database, list));
    // Takes up the spare height, so a few cards stay at the top instead of spreading over the
    // area.
    column->addStretch(1);
    auto* scroll = new VerticalScrollArea(list);
    scroll->setObjectName(u"roomList"_qs);
    setContent(scroll);
}

// The id comes from the filter, not from the room found. roomName is left unset, so the screen's
// title is empty here, whereas a card always passes one.
void CourseChatRooms::showRoom(const ChatRoomFound& found) {
    GroupChatScreen::Params params;
    params.openedFromList = false;
    params.isFolderCourse = m_params.isFolderCourse;
    params.roomId = m_params.roomId.value_or(QString());
    params.room = found.room;
    params.course = found.course;
    setContent(new GroupChatScreen(std::move(params), m_database));
}

// The course tab.

GroupChatRooms::GroupChatRooms(QString courseId, QString courseSlug, bool isFolderCourse,
                               FirebaseHelper database, QWidget* parent)
    : CourseChatRooms({std::move(courseId), std::move(courseSlug), std::nullopt, isFolderCourse},
                      std::move(database), {}, parent) {
    // The base constructor was given no room id, so the whole list has already been requested at
    // this point.
    setObjectName(u"GroupChatRooms"_qs);
}

// Searches at every depth because the cards sit inside the scroll area. Before the first state,
// and while a loader, notice or error is shown, the result is empty.
std::vector<GroupChatRoomCard*> GroupChatRooms::cards() const {
    if (!content()) return {};
    const QList<GroupChatRoomCard*> found = content()->findChildren<GroupChatRoomCard*>();
    return {found.begin(), found.end()};
}

// A room by its ids.

GroupChatByIdScreen::GroupChatByIdScreen(QString courseId, QString roomId, bool isFolderCourse,
                                         FirebaseHelper database,
                                         GroupChatRoomsBloc::CourseFetcher fetchCourse, QWidget* parent)
    : CourseChatRooms({std::move(courseId), QString(), std::move(roomId), isFolderCourse},
                      std::move(database), std::move(fetchCourse), parent) {
    setObjectName(u"GroupChatByIdScreen"_qs);
}

// Null until the room is found: the loader, notices and errors stand in a CustomScaffold, for
// which the cast fails.
GroupChatScreen* GroupChatByIdScreen::room() const { return qobject_cast<GroupChatScreen*>(content()); }

}  // namespace app
