/*
 * Checks notifications from the local store to the screen: the state machine's counts and lists,
 * the badge on Home, the history list with its reused rows, and the cards and texts inside it.
 * Messages are put straight into LocalRepo, an event is added to the bloc, and the fixture's
 * listener appends each state it reports to a vector that the tests wait on and index. Marking as
 * read writes back to LocalRepo, so several tests compare the states with what is stored
 * afterwards. Where the order of work between threads matters, all workers are held first and
 * freed at a chosen point. The plain TEST cases use no fixture and call the card and text classes
 * directly.
 */
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/notification/notification_bloc.h"
#include "app/helpers/clock.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/home/default_home_screen.h"
#include "app/screens/notification/notification_button.h"
#include "app/screens/notification/notification_history_screen.h"
#include "app/screens/notification/notification_history_tile.h"
#include "app/screens/notification/orvallis_notification_history_tile.h"
#include "app/screens/notification/safe_rich_text.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/ui/image_builder.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "tests/app/support/closed_port.h"
#include "tests/app/support/flavor_scope.h"
#include "tests/app/support/held_workers.h"
#include "tests/app/support/home_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/shown_pictures.h"
#include "tests/app/support/ui_events.h"

namespace home_test {
namespace {

using app::LocalRepo;
using app::NotificationBloc;
using app::PushNotification;
using testing_support::waitUntil;

// The title doubles as the id, so messages of one test stay distinct as long as their titles do.
// Passing an empty body gives a message whose body is set but empty.
PushNotification message(const std::string& title, bool read = false, std::string body = "Body") {
    PushNotification n;
    n.notificationTitle = title;
    n.body = std::move(body);
    n.notificationId = title;
    n.isRead = read;
    return n;
}

// Titles come in the store's own order, oldest first, the reverse of what the history shows. A
// message without a title still takes a place, as an empty string.
QStringList storedTitles() {
    QStringList titles;
    for (const PushNotification& n : LocalRepo::getNotifications())
        titles << QString::fromStdString(n.notificationTitle.value_or(""));
    return titles;
}

// Home and the history with the root's notification state machine, whose states are kept.
class NotificationTest : public HomeTest {
protected:
    void SetUp() override {
        // The factory is registered before the base set-up and the bloc is fetched through the
        // same providers, so the listener hears the instance that the screens look up there.
        providers.provide<NotificationBloc>([] { return std::make_shared<NotificationBloc>(); });
        HomeTest::SetUp();
        bloc = providers.get<NotificationBloc>();
        subscription = bloc->listen([this](const app::NotificationState& s) { states.push_back(s); });
    }
    void TearDown() override {
        // The listener writes to the states through this, so it is dropped before the base takes
        // down whatever might still report a state.
        subscription = {};
        HomeTest::TearDown();
    }
    // Falls back to the bloc's current state while nothing is recorded, which is also the case
    // right after a test clears the vector.
    app::NotificationState lastState() const { return states.empty() ? bloc->state() : states.back(); }

    std::shared_ptr<NotificationBloc> bloc;
    platform::Subscription subscription;
    std::vector<app::NotificationState> states;
};

TEST_F(NotificationTest, LoadingReportsTheUnreadCountThenMarksEverythingRead) {
    storeSession();
    for (const char* title : {"a", "b", "c"}) LocalRepo::addNotification(message(title));
    // Two messages already read beside three unread ones make the expected count of 3 differ from
    // the total of 5.
    for (const char* title : {"d", "e"}) LocalRepo::addNotification(message(title, true));

    bloc->add(app::LoadNotificationCount{});
    ASSERT_TRUE(
        waitUntil([&] { return lastState() == app::NotificationState{app::NotificationCountLoaded{3}}; }));

    // Cleared so that the indexes below count from this event alone: loading at 0, the loaded list
    // at 1, the new count at 2.
    states.clear();
    bloc->add(app::LoadNotifications{});
    ASSERT_TRUE(waitUntil([&] { return states.size() == 3; }));
    EXPECT_TRUE(std::holds_alternative<app::NotificationLoading>(states[0]));
    const auto* loaded = std::get_if<app::NotificationsLoaded>(&states[1]);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->unreadCount, 3) << "the count before marking";
    EXPECT_EQ(loaded->notifications.size(), 5u);
    // The list state still carries the old count of 3; the zero comes as a state of its own, after
    // the marking.
    EXPECT_EQ(states[2], app::NotificationState{app::NotificationCountLoaded{0}});
    for (const PushNotification& n : LocalRepo::getNotifications()) EXPECT_TRUE(n.isRead);
}

// Messages kept at logout belong to the account that logged out: the next account's first count
// drops them, and messages that reach the new account afterwards stay.
TEST_F(NotificationTest, AnotherAccountsMessagesGoAtItsFirstCount) {
    storeSession("501");
    LocalRepo::addNotification(message("for 501"));
    // With true the messages outlive the logout and the account's id is kept beside them, which is
    // how the next account's count can tell that they are not its own.
    LocalRepo::clearData(true);
    EXPECT_EQ(LocalRepo::getLastLoginUserId(), "501");

    storeSession("777");
    bloc->add(app::LoadNotificationCount{});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<app::NotificationCountLoaded>(lastState()); }));
    EXPECT_EQ(std::get<app::NotificationCountLoaded>(lastState()).count, 0);
    EXPECT_TRUE(storedTitles().isEmpty());
    // The kept id is used up by that count. Were it to stay, a later count could take the new
    // account's own messages for foreign ones.
    EXPECT_EQ(LocalRepo::getLastLoginUserId(), "");

    LocalRepo::addNotification(message("for 777"));
    states.clear();
    bloc->add(app::LoadNotifications{});
    ASSERT_TRUE(waitUntil([&] { return states.size() == 3; }));
    EXPECT_EQ(std::get<app::NotificationsLoaded>(states[1]).notifications.size(), 1u);

    // The same account back keeps what it had.
    LocalRepo::clearData(true);
    storeSession("777");
    bloc->add(app::LoadNotificationCount{});
    // A fixed spin instead of a wait on a condition: the point is that nothing is dropped, and
    // that has no moment to wait for.
    testing_support::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(storedTitles(), QStringList{u"for 777"_qs});
}

// Zero and negative counts give an empty text, 99 is the last number written out, and 100 already
// becomes "99+".
TEST(NotificationBadgeTest, CountsUpTo99) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{-1, ""}, {0, ""}, {1, "1"}, {3, "3"}, {99, "99"}, {100, "99+"}, {250, "99+"}};
    for (const auto& c : cases)
        EXPECT_EQ(app::NotificationButton::badgeText(c.count), QString::fromLatin1(c.text));
}

// Home asks for the count after its first frame; the history lists newest first and, once it
// has marked everything read, the badge is gone.
TEST_F(NotificationTest, BadgeHistoryAndBackAgain) {
    storeSession();
    storeConfiguration(std::nullopt, "1");
    // Only the title starting with d is stored as read, so with "newest", also read, three of the
    // five messages are unread and the badge must say 3.
    for (const char* title : {"oldest", "b", "c", "d"})
        LocalRepo::addNotification(message(title, title[0] == 'd'));
    // Stored last, so it has to be row 0 of the history.
    LocalRepo::addNotification(message("newest", true));
    app::Home* home = openHome();
    auto* button = qobject_cast<app::NotificationButton*>(home->screen()->notificationButton());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isHidden());
    ASSERT_TRUE(waitUntil([&] { return button->badge() == u"3"_qs; }));

    button->click();
    ASSERT_TRUE(waitUntil([&] { return nav.topRouteName() == u"NotificationHistoryScreen"_qs; }));
    auto* history = qobject_cast<app::NotificationHistoryScreen*>(nav.topRoute());
    ASSERT_NE(history, nullptr);
    // The list is null until the messages are loaded, so the pointer is tested before its rows are
    // counted.
    ASSERT_TRUE(waitUntil([&] { return history->list() && history->list()->liveRows() > 0; }));
    // The zero count follows the loaded list, so the checks below look at the screen after one
    // more state has reached it.
    ASSERT_TRUE(
        waitUntil([&] { return lastState() == app::NotificationState{app::NotificationCountLoaded{0}}; }));
    ASSERT_NE(history->list(), nullptr) << "the list stays while everything is marked read";
    EXPECT_EQ(history->list()->itemCount(), 5);
    auto* first = qobject_cast<app::NotificationHistoryTile*>(history->list()->rowWidget(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->notification().notificationTitle, "newest");
    testing_support::spin(std::chrono::milliseconds(400));  // the page's slide in
    nav.grab().save(QDir(testing_support::artefactDir(u"notifications"_qs)).filePath(u"history.png"_qs));

    nav.pop();
    ASSERT_TRUE(waitUntil([&] { return nav.topRouteName() == u"Home"_qs; }));
    // A count of zero has an empty badge text, so the badge that said 3 must now be an empty
    // string.
    EXPECT_EQ(button->badge(), QString());
}

// Notes, at the first paint of a list's view, which rows exist and where.
class FirstPaintRows : public QObject {
public:
    // The filter sits on the application because the list, and so its viewport, does not exist yet
    // when the watcher is made. The getter is asked again at each paint until the list turns up.
    explicit FirstPaintRows(std::function<app::LazyListView*()> list) : m_list(std::move(list)) {
        qApp->installEventFilter(this);
    }
    ~FirstPaintRows() override { qApp->removeEventFilter(this); }
    bool painted = false;
    // Counts all rows the list has created so far. If it exceeds the number of rows noted, some
    // were made and thrown away before the frame.
    int made = 0;
    std::vector<QRect> rows;  // by position
    int viewHeight = 0;

protected:
    // An application filter sees the paint event before the viewport handles it, so this records
    // the rows as they stand going into the first frame. Once painted is set the list is no longer
    // looked up, which keeps later frames from overwriting the record. Returning false lets the
    // event go on to its widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        app::LazyListView* list = painted || event->type() != QEvent::Paint ? nullptr : m_list();
        if (!list || watched != list->viewport()) return false;
        painted = true;
        made = list->rowsCreated();
        viewHeight = list->viewport()->height();
        // Stops at the first position without a widget, so the vector holds the unbroken run of
        // rows from the top.
        for (int i = 0; i < list->itemCount() && list->rowWidget(i); ++i)
            rows.push_back(list->rowWidget(i)->geometry());
        return false;
    }

private:
    std::function<app::LazyListView*()> m_list;
};

// A full history (the store's cap) is decoded and marked read on a worker: with every worker
// held the spinner stays while the GUI thread goes on. Once they are free the list's first frame
// holds only the rows it shows, the first from the top, and the rows below follow.
TEST_F(NotificationTest, AFullHistoryIsReadOnAWorkerAndItsFirstFrameMakesOnlyTheRowsInView) {
    storeSession();
    for (int i = 0; i < 100; ++i) LocalRepo::addNotification(message("m" + std::to_string(i)));
    app::NotificationHistoryScreen history(bloc);
    history.resize(390, 844);
    // Installed before the screen is shown, so that no paint of the list can come before it.
    FirstPaintRows firstPaint([&] { return history.list(); });
    // Kept in an optional so that reset() can free the workers in the middle of the test.
    std::optional<testing_support::HeldWorkers> held(std::in_place);
    history.show();
    ASSERT_TRUE(waitUntil([&] { return !states.empty(); }));
    // Hidden while the workers are held: the raster engine fills large areas on the same pool.
    history.hide();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // At 5 ms a tick, the 60 ms spin has room for about twelve. Asking for three leaves slack for
    // a busy machine, while a blocked GUI thread would give none.
    tick.start(5);
    testing_support::spin(std::chrono::milliseconds(60));
    EXPECT_GE(ticks, 3) << "the GUI thread runs on meanwhile";
    // Still just the loading state: the messages cannot have been read, since no worker was free
    // to do it.
    EXPECT_EQ(states.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<app::NotificationLoading>(lastState()));
    EXPECT_NE(qobject_cast<app::Loading*>(history.bodyView()), nullptr);
    EXPECT_EQ(history.list(), nullptr);

    held.reset();
    history.show();
    ASSERT_TRUE(waitUntil([&] { return firstPaint.painted; }));
    ASSERT_GE(firstPaint.rows.size(), 2u);
    EXPECT_EQ(firstPaint.made, static_cast<int>(firstPaint.rows.size())) << "no row made and dropped before";
    EXPECT_EQ(firstPaint.rows.front().top(), 0);
    EXPECT_LT(firstPaint.rows.back().top(), firstPaint.viewHeight) << "every row made is in view";
    // QRect::bottom() is top + height - 1, so a last row that ends exactly at the edge of the view
    // has its bottom at viewHeight - 1.
    EXPECT_GE(firstPaint.rows.back().bottom(), firstPaint.viewHeight - 1) << "and they fill it";
    ASSERT_NE(history.list(), nullptr);
    EXPECT_EQ(history.list()->itemCount(), 100);
    auto* newest = qobject_cast<app::NotificationHistoryTile*>(history.list()->rowWidget(0));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->notification().notificationTitle, "m99");
    EXPECT_TRUE(waitUntil([&] {
        return history.list()->liveRows() > static_cast<int>(firstPaint.rows.size());
    })) << "the rows just below come after the frame";
    ASSERT_TRUE(
        waitUntil([&] { return lastState() == app::NotificationState{app::NotificationCountLoaded{0}}; }));
    // The states are not cleared in this test, so index 0 is the loading state from the first show
    // and index 1 the list, with all 100 messages unread before the marking.
    EXPECT_EQ(std::get<app::NotificationsLoaded>(states[1]).unreadCount, 100);
    for (const PushNotification& n : LocalRepo::getNotifications()) EXPECT_TRUE(n.isRead);
}

// Scrolled to its end and back, the history reuses its cards for messages of their shape (with
// or without a body, with or without a picture), each showing its own message at its place, in
// both designs.
TEST_F(NotificationTest, ScrolledCardsTakeTheMessagesOfTheirShape) {
    storeSession();
    const QString picture = testing_support::closedPortUrl() + u"p.png"_qs;
    // The two remainders give all four shapes: 1 has a body only, 3 has neither, 4 has a body and
    // a picture, and 12 has a picture only. Neighbouring rows therefore differ in shape, and a
    // card put to use for the wrong one would show.
    for (int i = 0; i < 100; ++i) {
        PushNotification n =
            message("m" + std::to_string(i), false, i % 3 ? "body " + std::to_string(i) : "");
        if (i % 4 == 0) n.image = picture.toStdString();
        LocalRepo::addNotification(n);
    }
    // Both entries are evaluated before the first round changes the flavor, so the second one is
    // the flavor that was set when the test began, not orvallis.
    for (const app::Flavors flavor : {app::Flavors::orvallis, app::FlavorConfig::instance().flavor}) {
        SCOPED_TRACE(flavor == app::Flavors::orvallis ? "orvallis" : "default");
        testing_support::FlavorScope::flavor().flavor = flavor;
        // Made after the flavor is set, since the flavor decides which card the history builds.
        app::NotificationHistoryScreen history(bloc);
        history.resize(390, 844);
        history.show();
        ASSERT_TRUE(waitUntil([&] { return history.list() && history.list()->liveRows() > 0; }));
        app::LazyListView* list = history.list();
        // Compares each row that currently has a widget with the message that belongs at its
        // position, and returns how many it looked at, so that a caller can tell a pass from
        // having checked nothing.
        const auto shownRight = [&] {
            int checked = 0;
            for (int position = 0; position < list->itemCount(); ++position) {
                QWidget* card = list->rowWidget(position);
                if (!card) continue;
                // Newest first: position 0 shows m99 and position 99 shows m0.
                const int index = 99 - position;
                auto* title = card->findChild<app::SafeRichText*>(u"notificationTitle"_qs);
                auto* body = card->findChild<app::SafeRichText*>(u"notificationBody"_qs);
                EXPECT_TRUE(title && title->toPlainText() == u"m"_qs + QString::number(index)) << position;
                if (index % 3) {
                    EXPECT_TRUE(body && body->toPlainText().endsWith(QString::number(index))) << position;
                }
                // The presence of the picture widget is compared both ways, so a card reused from
                // a message with a picture fails when its new message has none.
                EXPECT_EQ(card->findChild<app::ImageBuilder*>() != nullptr, index % 4 == 0) << position;
                ++checked;
            }
            return checked;
        };
        QScrollBar* bar = list->scrollBar();
        // Steps of 150 pixels are far shorter than the 844 pixel screen, so successive stops
        // overlap. The maximum is read again at each step, which still covers a range that changes
        // while rows are laid out.
        for (int value = 0; value < bar->maximum(); value += 150) {
            bar->setValue(value);
            testing_support::spin(std::chrono::milliseconds(2));
            ASSERT_GT(shownRight(), 0) << value;
        }
        // The loop ends below the maximum, so the very end is set on its own. Position 99, the
        // oldest message, must then have a widget.
        bar->setValue(bar->maximum());
        testing_support::spin(std::chrono::milliseconds(5));
        EXPECT_NE(list->rowWidget(99), nullptr);
        history.grab().save(QDir(testing_support::artefactDir(u"notifications"_qs))
                                .filePath(flavor == app::Flavors::orvallis ? u"scrolled_orvallis.png"_qs
                                                                           : u"scrolled.png"_qs));
        bar->setValue(0);
        testing_support::spin(std::chrono::milliseconds(5));
        EXPECT_GT(shownRight(), 1);
        // Over the whole trip fewer than 40 cards may be created for 100 messages, and more than
        // 60 times a card must have been given another message. Together the limits show that
        // scrolling reuses cards instead of building one for each row.
        EXPECT_GT(list->rowsRebound(), 60);
        EXPECT_LT(list->rowsCreated(), 40);
    }
}

// Marking a full history read on a worker loses no message stored meanwhile.
TEST_F(NotificationTest, AMessageStoredWhileAllAreMarkedReadIsKept) {
    storeSession();
    for (int i = 0; i < 100; ++i) LocalRepo::addNotification(message("m" + std::to_string(i)));
    std::optional<testing_support::HeldWorkers> held(std::in_place);
    // A QCoro task starts at once, so the call has run to its first suspension here. With the
    // workers held it cannot finish before the next line stores the late message.
    QCoro::Task<> marking = LocalRepo::markAllNotificationsAsReadOffThread();
    LocalRepo::addNotification(message("late"));
    held.reset();
    ASSERT_TRUE(waitUntil([&] { return marking.isReady(); }));
    const std::vector<PushNotification> stored = LocalRepo::getNotifications();
    // 101 messages were stored against a cap of 100, so m0 is the one that went and m1 is now the
    // oldest.
    ASSERT_EQ(stored.size(), 100u);
    EXPECT_EQ(stored.front().notificationTitle, "m1") << "the oldest went for the late one";
    EXPECT_EQ(stored.back().notificationTitle, "late");
    // This includes the late message: it is marked read with the others although it arrived after
    // the marking had begun.
    for (const PushNotification& n : stored) EXPECT_TRUE(n.isRead) << *n.notificationTitle;
}

// A configuration the dashboard's state machine reports anew shows or hides both app-bar buttons.
TEST_F(NotificationTest, TheAppBarButtonsFollowEachNewConfiguration) {
    storeSession();
    storeConfiguration("0", "0");
    // Provided before Home is opened, so that Home finds the state machine whose later reports it
    // has to follow.
    providers.provide<app::DashboardBloc>([this] { return std::make_shared<app::DashboardBloc>(network); });
    app::Home* home = openHome();
    EXPECT_TRUE(home->screen()->notificationButton()->isHidden());
    EXPECT_TRUE(home->screen()->searchButton()->isHidden());

    storeConfiguration("1", "1");
    providers.get<app::DashboardBloc>()->add(app::LoadConfiguration{});
    ASSERT_TRUE(waitUntil([&] { return !home->screen()->notificationButton()->isHidden(); }));
    // Both buttons follow the same report, so once the first has appeared the second is checked
    // without another wait.
    EXPECT_FALSE(home->screen()->searchButton()->isHidden());
}

TEST_F(NotificationTest, AnEmptyHistorySaysSo) {
    storeSession();
    app::NotificationHistoryScreen history(bloc);
    history.resize(390, 844);
    history.show();
    // The count is the last of the three states that a load reports, so by then the body has
    // settled from the spinner to its final view.
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<app::NotificationCountLoaded>(lastState()); }));
    auto* empty = qobject_cast<app::NoData*>(history.bodyView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), u"No notifications"_qs);
    EXPECT_EQ(empty->type(), app::NoDataScreenType::notification);
}

TEST_F(NotificationTest, ATapOpensTheMessagesScreenThroughTheRegistry) {
    // The details page stands in as its placeholder, which keeps what it was opened with.
    const testing_support::ScreenStandIn<app::CourseDetailsRoute> details;
    storeSession();
    app::Home* home = openHome();
    PushNotification course = message("New batch");
    // This id has to arrive as the id of the opened route.
    course.itemId = "7";
    // The tile is on the stack although it has a parent. It is destroyed when the test body ends,
    // before the fixture takes Home down, and so leaves its parent before the parent would delete
    // it.
    app::NotificationHistoryTile tile(course, u"Asha"_qs, home);
    tile.resize(360, 160);
    tile.show();
    auto* body = tile.findChild<app::SafeRichText*>(u"notificationBody"_qs);
    ASSERT_NE(body, nullptr);
    clickWidget(body);  // beside any link: the card takes the tap
    ASSERT_TRUE(waitUntil([&] { return nav.topRouteName() == u"CourseDetails"_qs; }));
    auto* placeholder = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
    ASSERT_NE(placeholder, nullptr);
    ASSERT_TRUE(placeholder->route<app::CourseDetailsRoute>());
    EXPECT_EQ(placeholder->route<app::CourseDetailsRoute>()->id, u"7"_qs);
}

TEST(NotificationTileTest, RelativeTimeOfTheReceivedTime) {
    // The clock is fixed so that the ages below are exact. They are cut down to whole units: 90
    // minutes read as 1 hour, and 400 ms, less than a second, give an empty text.
    const QDateTime now(QDate(2026, 3, 14), QTime(15, 9, 26, 500));
    app::Clock::setFixed(now);
    const struct {
        qint64 agoMs;
        const char* expected;
    } cases[] = {
        {90LL * 60 * 1000, "1 hour ago"},
        {5LL * 3600 * 1000, "5 hours ago"},
        {30LL * 1000, "30 seconds ago"},
        {400, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::NotificationHistoryTile::timePassed(now.toMSecsSinceEpoch() - c.agoMs),
                  QString::fromLatin1(c.expected))
            << c.agoMs;
    }
    // A message without a received time shows no age at all.
    EXPECT_EQ(app::NotificationHistoryTile::timePassed(std::nullopt), QString());
}

TEST(NotificationTileTest, TextsTakeTheNameAndRenderAsHtmlOrLinkedText) {
    EXPECT_EQ(app::SafeRichText::withName(u"Hi {name}, {name}!"_qs, u"Asha"_qs), u"Hi Asha, Asha!"_qs);
    // An empty name takes the placeholder out but leaves the space before it.
    EXPECT_EQ(app::SafeRichText::withName(u"Hi {name}"_qs, QString()), u"Hi "_qs);

    app::SafeRichText html(u"<b>Exam</b> tomorrow"_qs, {}, {});
    EXPECT_TRUE(html.rendersHtml());
    EXPECT_EQ(html.toPlainText(), u"Exam tomorrow"_qs);

    app::SafeRichText plain(u"See www.velmora.in now"_qs, {}, {});
    EXPECT_FALSE(plain.rendersHtml());
    EXPECT_EQ(plain.toPlainText(), u"See www.velmora.in now"_qs);

    // One sentence with all kinds of link. A t.me mention without a scheme gets https in its
    // target, and a phone number loses its spaces in the tel target. The angle brackets at the end
    // must come out escaped, or they would be taken for a tag.
    const QString linked = app::SafeRichText::linkified(
        u"Mail help@velmora.in, visit https://velmora.in/a?b=1 or t.me/velmora, call +91 98765 43210 <now>"_qs);
    for (const char* href :
         {"mailto:help@velmora.in", "https://velmora.in/a?b=1", "https://t.me/velmora", "tel:+919876543210"})
        EXPECT_TRUE(linked.contains(u"href=\""_qs + QString::fromLatin1(href) + u"\""_qs))
            << href << "\n"
            << linked.toStdString();
    EXPECT_TRUE(linked.contains(u"&lt;now&gt;"_qs)) << "the rest stays text";
}

// A text measures the same each time it is asked at a width, and anew once it changes.
TEST(NotificationTileTest, HeightsFollowTheWidthAndTheText) {
    app::SafeRichText text(QString(u"A message long enough to wrap on a narrow card. "_qs).repeated(6), {},
                           {});
    const int wide = text.heightForWidth(600);
    const int narrow = text.heightForWidth(150);
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(text.heightForWidth(600), wide);
    EXPECT_EQ(text.heightForWidth(150), narrow);
    // Lays the text out at 600, so the next question about 150 has to be answered without being
    // misled by the current layout.
    text.resize(600, wide);
    EXPECT_EQ(text.heightForWidth(150), narrow) << "laid out at its own width meanwhile";
    // Changed through the document and not through the widget, so a height remembered for 150 has
    // to be given up when the document itself changes.
    text.document()->setPlainText(u"Short"_qs);
    EXPECT_LT(text.heightForWidth(150), narrow) << "a changed text is measured again";
}

// Links go through the opener's allow-list, and nothing a message names is loaded.
TEST(NotificationTileTest, LocalLinksAndResourcesOpenNothing) {
    std::vector<QUrl> opened;
    // Takes the place of the real opener and records each address that gets through to it.
    app::UrlLauncher::setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // Qt reads a picture the document was given nothing for from the named file itself.
    QTemporaryDir folder;
    // An odd size, so that a picture really read from the file could not be mistaken for the 1 by
    // 1 size expected at the end.
    QImage picture(37, 23, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = folder.filePath(u"local.png"_qs);
    ASSERT_TRUE(picture.save(path));
    app::SafeRichText text(
        u"<a href=\"file:///etc/passwd\">x</a> <a href=\"https://velmora.in\">y</a>"
        u" <img src=\"file:///etc/hosts\"> <img src=\""_qs +
            path + u"\"> <img src=\""_qs + QUrl::fromLocalFile(path).toString() + u"\">"_qs,
        {}, {});
    text.resize(320, text.heightForWidth(320));
    // The signal is emitted by hand in place of a click. The file link must stop before the
    // opener, while the https link must reach it.
    Q_EMIT text.anchorClicked(QUrl(u"file:///etc/passwd"_qs));
    Q_EMIT text.anchorClicked(QUrl(u"https://velmora.in"_qs));
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl(u"https://velmora.in"_qs)});
    // The three pictures name a system file, a plain path and a file URL. The last two point at an
    // existing 37 by 23 picture, so sizes of 1 by 1 show that it was not read.
    EXPECT_EQ(testing_support::shownPictureSizes(text.document()), std::vector<QSize>(3, QSize(1, 1)));
}

TEST(NotificationTileTest, TheFlavorChoosesTheCard) {
    app::FlavorConfig& flavor = testing_support::FlavorScope::flavor();
    // The card is returned as a bare pointer and has no parent here, so the unique_ptr owns it.
    std::unique_ptr<QWidget> card(app::NotificationHistoryScreen::getNotificationCard(message("t"), {}));
    EXPECT_NE(qobject_cast<app::NotificationHistoryTile*>(card.get()), nullptr);
    // The flavor is looked up at each call, so changing it between two calls is enough to get the
    // other card.
    flavor.flavor = app::Flavors::orvallis;
    card.reset(app::NotificationHistoryScreen::getNotificationCard(message("t"), {}));
    EXPECT_NE(qobject_cast<app::OrvallisNotificationHistoryTile*>(card.get()), nullptr);

    // The day comes first and the hour is on a twelve-hour clock: 4 March at 15:05 gives
    // 04-03-2026 and 03:05 PM. The time is local on the way in and out, so the result does not
    // depend on the machine's time zone.
    const QDateTime at(QDate(2026, 3, 4), QTime(15, 5));
    EXPECT_EQ(app::OrvallisNotificationHistoryTile::absoluteTime(at.toMSecsSinceEpoch()),
              u"04-03-2026 \u00B7 03:05 PM"_qs);
}

}  // namespace
}  // namespace home_test
