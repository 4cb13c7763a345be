/*
 * Drives a Navigator through pushes, pops and replacements and checks its stack of named routes,
 * which widgets are visible and what each push's awaited result becomes. A push returns a task
 * that completes when its route leaves the stack, with the popped value or else with an invalid
 * QVariant. Widgets of removed routes die by deferred deletion, so tests that check for
 * destruction first run the pending deletes and then look at QPointer guards. The later tests
 * cover nested and global lookup, the navigator's own destruction and the return of freed memory.
 */
#include "platform/ui/freed_memory.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_aware.h"
#include "support/test_helpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

using platform::Navigator;
using platform::RouteKind;
using testing_support::await;

namespace {

// A page that counts how often it was shown again and can refuse a back request.
class CountingPage : public QLabel, public platform::RouteAware {
public:
    int shownAgain = 0;
    // The answer given to maybePop(): while it is false, the request leaves the page on the stack.
    bool allowPop = true;
    void routeShownAgain() override { ++shownAgain; }
    bool routeWillPop() override { return allowPop; }
};

// deleteLater() only posts an event, and no event loop runs between the lines of a test. Sending
// these events by hand is what makes the QPointer guards turn null.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class NavigatorTest : public ::testing::Test {
protected:
    // The navigator has to be shown, since a child widget counts as visible only when its
    // ancestors are.
    void SetUp() override {
        nav.resize(800, 600);
        nav.show();
    }
    // Pushes pages with the given names and returns their widgets.
    std::vector<QPointer<QWidget>> pushPages(const QStringList& names) {
        // QPointers, so that a test can ask whether a page was destroyed without touching a
        // dangling pointer. The pushes' tasks are dropped, which does not undo them: a route is on
        // the stack as soon as push() returns.
        std::vector<QPointer<QWidget>> pages;
        for (const auto& name : names) {
            auto* page = new QLabel(name);
            (void)nav.push(page, name);
            pages.emplace_back(page);
        }
        return pages;
    }
    Navigator nav;
};

TEST_F(NavigatorTest, PushShowsOnlyTheTopPageAndPopDeliversTheResultToTheAwaitingCoroutine) {
    auto pages = pushPages({"home", "list"});
    auto* details = new QLabel("details");
    // Tells destroyed from merely hidden: the guard turns null only once the widget is gone, which
    // for a popped route is after the deferred deletes have run.
    QPointer<QWidget> detailsGuard(details);
    auto result = nav.push(details, "details");

    EXPECT_EQ(nav.routeNames(), QStringList({"home", "list", "details"}));
    EXPECT_EQ(nav.depth(), 3);
    EXPECT_EQ(nav.topRoute(), details);
    EXPECT_TRUE(details->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());
    // A page fills the whole navigator, unlike a dialog, which is laid out at its own size.
    EXPECT_EQ(details->geometry(), nav.rect());

    ASSERT_TRUE(nav.pop(QVariant(42)));
    EXPECT_EQ(await(std::move(result)), QVariant(42));
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "list"}));
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
    runDeferredDeletes();
    EXPECT_TRUE(detailsGuard.isNull()) << "a popped route's widget is destroyed";
    EXPECT_FALSE(pages[0].isNull()) << "pages below the top are hidden, not destroyed";
}

// Each way of going back is tried on a stack of one. Even popUntil() with a predicate that matches
// nothing has to stop at the last route, or the window would be left with no page.
TEST_F(NavigatorTest, TheLastRouteIsNeverPopped) {
    auto pages = pushPages({"home"});
    EXPECT_FALSE(nav.canPop());
    EXPECT_FALSE(nav.pop(QVariant(1)));
    EXPECT_FALSE(nav.maybePop());
    nav.popUntil([](const QString&) { return false; });
    EXPECT_EQ(nav.routeNames(), QStringList({"home"}));
    EXPECT_TRUE(pages[0]->isVisible());
}

// Only the top route is replaced: splash stays below, login's task completes with an invalid
// QVariant, and the new route has a task of its own that the later pop completes with "done".
TEST_F(NavigatorTest, PushReplacementCompletesTheReplacedRouteWithNull) {
    pushPages({"splash"});
    auto* login = new QLabel("login");
    QPointer<QWidget> loginGuard(login);
    auto loginResult = nav.push(login, "login");
    auto homeResult = nav.pushReplacement(new QLabel("home"), "home");

    EXPECT_EQ(nav.routeNames(), QStringList({"splash", "home"}));
    const QVariant replaced = await(std::move(loginResult));
    EXPECT_FALSE(replaced.isValid());
    runDeferredDeletes();
    EXPECT_TRUE(loginGuard.isNull());

    nav.pop(QStringLiteral("done"));
    EXPECT_EQ(await(std::move(homeResult)), QVariant(QStringLiteral("done")));
}

// The stack is a, b, c, d with d on top, and the predicate is asked from the top down. Keeping b
// removes d and c, so 2 go; keeping d removes nothing; a name that is not there removes all 4,
// just as replaceAll() does.
TEST_F(NavigatorTest, ClearingPushesRemoveRoutesFromTheTopUntilTheKeptOne) {
    struct Case {
        const char* label;
        Navigator::NamePredicate keep;  // empty: replace everything
        QStringList expected;
        // How many of the four widgets must be destroyed, which is also how many of the four tasks
        // must have completed.
        int removed;
    };
    const std::vector<Case> cases = {
        {"replace all", {}, {"new"}, 4},
        {"until b", [](const QString& n) { return n == "b"; }, {"a", "b", "new"}, 2},
        {"until the top", [](const QString& n) { return n == "d"; }, {"a", "b", "c", "d", "new"}, 0},
        {"no match", [](const QString& n) { return n == "zz"; }, {"new"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Navigator navigator;
        std::vector<QCoro::Task<QVariant>> results;
        std::vector<QPointer<QWidget>> widgets;
        for (const char* name : {"a", "b", "c", "d"}) {
            auto* page = new QLabel(name);
            widgets.emplace_back(page);
            results.push_back(navigator.push(page, name));
        }
        // An empty predicate tests as false, and that picks replaceAll() for the first case.
        auto pushed = c.keep ? navigator.pushAndRemoveUntil(new QLabel, "new", c.keep)
                             : navigator.replaceAll(new QLabel, "new");
        EXPECT_EQ(navigator.routeNames(), c.expected);
        runDeferredDeletes();
        int destroyed = 0;
        // A widget and its task must agree: a destroyed page has a completed, invalid result, and
        // a page that was kept is still pending.
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (widgets[i].isNull()) {
                ++destroyed;
                EXPECT_TRUE(results[i].isReady());
                EXPECT_FALSE(await(std::move(results[i])).isValid());
            } else {
                EXPECT_FALSE(results[i].isReady());
            }
        }
        EXPECT_EQ(destroyed, c.removed);
    }
}

// The search starts at the top, so video and folder go and course stays. When no name matches,
// everything but the bottom route goes, and no error is raised.
TEST_F(NavigatorTest, PopUntilStopsAtTheFirstMatchingName) {
    pushPages({"home", "course", "folder", "video"});
    nav.popUntil([](const QString& name) { return name == "course"; });
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "course"}));
    nav.popUntil([](const QString& name) { return name == "missing"; });
    EXPECT_EQ(nav.routeNames(), QStringList({"home"}));
}

// The counter rises only when a covered page becomes the top page again. A dialog never hid the
// page, so closing it adds nothing, and swapping b for c leaves home covered. Then c and d leave
// together and add one, from 1 to 2.
TEST_F(NavigatorTest, APageHearsWhenItIsTheTopPageAgainButNotAfterAnOverlayOrAReplacement) {
    auto* home = new CountingPage;
    (void)nav.push(home, "home");
    (void)nav.push(new QLabel, "a");
    nav.pop();
    EXPECT_EQ(home->shownAgain, 1);

    (void)nav.push(new QLabel, "dialog", RouteKind::Dialog);
    nav.pop();
    EXPECT_EQ(home->shownAgain, 1) << "closing a dialog over the page does not reload it";

    (void)nav.push(new QLabel, "b");
    (void)nav.pushReplacement(new QLabel, "c");
    EXPECT_EQ(home->shownAgain, 1);
    (void)nav.push(new QLabel, "d");
    nav.popUntil([](const QString& name) { return name == "home"; });
    EXPECT_EQ(home->shownAgain, 2) << "several routes leaving at once tell the page once";
}

TEST_F(NavigatorTest, ACallbackReceivesTheResultAndMayNavigateAgain) {
    pushPages({"home"});
    // Filled by reference from the callback, so it has to live until the route is popped.
    QVariant received;
    nav.push(new QLabel, "picker", [&](const QVariant& value) {
        received = value;
        // Navigating from inside a result listener sees the settled stack.
        EXPECT_EQ(nav.routeNames(), QStringList({"home"}));
        (void)nav.push(new QLabel, "next");
    });
    // The callback runs inside pop(), after picker has left the stack, so "next" is already in
    // place when pop() returns.
    nav.pop(QStringLiteral("picked"));
    EXPECT_EQ(received, QVariant(QStringLiteral("picked")));
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "next"}));
}

TEST_F(NavigatorTest, ACoroutineAwaitingARouteContinuesWithTheNextPush) {
    pushPages({"home"});
    QStringList seen;
    // The lambda outlives its coroutine: a coroutine lambda's captures live in the lambda.
    auto steps = [&]() -> QCoro::Task<> {
        // The coroutine runs up to this point as soon as steps() is called, which is why step1 is
        // on top before anything has been awaited.
        const QVariant first = co_await nav.push(new QLabel, "step1");
        seen << first.toString();
        const QVariant second = co_await nav.push(new QLabel, "step2");
        seen << second.toString();
    };
    auto flow = steps();
    EXPECT_EQ(nav.topRouteName(), "step1");
    // Completing step1 resumes the coroutine within this call, and it pushes step2 before pop()
    // returns; the next check relies on that.
    nav.pop(QStringLiteral("one"));
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "step2"}));
    nav.pop(QStringLiteral("two"));
    await(std::move(flow));
    EXPECT_EQ(seen, QStringList({"one", "two"}));
}

// A null widget and one already on the stack are both refused. The task completes at once with an
// invalid value, so a caller that awaits a refused push does not hang.
TEST_F(NavigatorTest, RefusedPushesLeaveTheStackAlone) {
    auto pages = pushPages({"home", "list"});
    EXPECT_FALSE(await(nav.push(nullptr, "nothing")).isValid());
    EXPECT_FALSE(await(nav.push(pages[0].data(), "again")).isValid());
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "list"}));
    EXPECT_TRUE(pages[1]->isVisible());
}

TEST_F(NavigatorTest, ARouteWhoseWidgetIsDeletedLeavesTheStackWithNull) {
    pushPages({"home"});
    auto* page = new QLabel("list");
    auto result = nav.push(page, "list");
    auto* dialog = new QLabel("dialog");
    auto dialogResult = nav.push(dialog, "dialog", RouteKind::Dialog);

    // The widget is destroyed directly, without a pop and from below an open dialog. Its route
    // must leave the middle of the stack and complete its task, while the dialog above stays.
    delete page;
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "dialog"}));
    EXPECT_FALSE(await(std::move(result)).isValid());
    delete dialog;
    EXPECT_EQ(nav.routeNames(), QStringList({"home"}));
    EXPECT_FALSE(await(std::move(dialogResult)).isValid());
    runDeferredDeletes();
    // Counts the navigator's direct child widgets: only home may be left. An overlay's barrier
    // lies between the dialog and the navigator, so it has to be removed as well.
    EXPECT_EQ(nav.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1)
        << "the dialog's barrier went with it";
}

// maybePop() can be turned down by the page or by an overlay that is not dismissible, whereas
// pop() closes that same overlay without asking. Once the loader is gone, the page allows the pop
// and maybePop() succeeds.
TEST_F(NavigatorTest, MaybePopAsksTheRouteAndRespectsUndismissibleOverlays) {
    pushPages({"home"});
    auto* test = new CountingPage;
    (void)nav.push(test, "test");
    test->allowPop = false;
    EXPECT_FALSE(nav.maybePop());
    test->allowPop = true;

    (void)nav.push(new QLabel, "loader", RouteKind::Dialog, /*dismissible=*/false);
    EXPECT_FALSE(nav.maybePop());
    ASSERT_TRUE(nav.pop());
    EXPECT_TRUE(nav.maybePop());
    EXPECT_EQ(nav.routeNames(), QStringList({"home"}));
}

TEST(NavigatorLookup, OfFindsTheNearestNavigatorElseTheGlobalOne) {
    auto outer = std::make_unique<Navigator>();
    Navigator::setGlobal(outer.get());
    // Handed to outer as a route's widget, so inner has outer above it in the widget tree; the
    // lookups below climb that chain.
    auto* inner = new Navigator;
    (void)outer->push(inner, "nested");
    auto* content = new QWidget;
    auto* button = new QWidget(content);
    (void)inner->push(content, "page", RouteKind::Dialog);

    EXPECT_EQ(Navigator::of(button), inner);
    EXPECT_EQ(Navigator::of(content), inner) << "found through the dialog's barrier";
    EXPECT_EQ(Navigator::of(inner), outer.get()) << "a navigator's own lookup goes above it";
    // Has no navigator above it, so the lookup falls back to the global one, as it does for a null
    // widget.
    QWidget loose;
    EXPECT_EQ(Navigator::of(&loose), outer.get());
    EXPECT_EQ(Navigator::of(nullptr), outer.get());

    // Destroying the global navigator also clears the global pointer, so a later lookup cannot
    // return a dead object.
    outer.reset();
    EXPECT_EQ(Navigator::global(), nullptr);
}

// The task outlives its navigator here. It has to be completed during destruction, or a coroutine
// waiting on it would never resume.
TEST(NavigatorLifetime, DestroyingTheNavigatorCompletesPendingRoutesWithNull) {
    auto nav = std::make_unique<Navigator>();
    (void)nav->push(new QLabel, "home");
    auto pending = nav->push(new QLabel, "list");
    nav.reset();
    EXPECT_TRUE(pending.isReady());
    EXPECT_FALSE(await(std::move(pending)).isValid());
}

}  // namespace

// Pages that close give their memory back to the system: once, after the last of a run of closes,
// when their widgets are gone.
TEST_F(NavigatorTest, ClosedPagesGiveTheirMemoryBackOnceTheStackIsQuiet) {
    const std::vector<QPointer<QWidget>> pages = pushPages({"home", "a", "b", "c", "d"});
    // The count is shared by the whole process and other tests may have raised it, so the checks
    // compare with this value and not with zero.
    const int before = platform::FreedMemory::returns();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(nav.pop());
    ASSERT_TRUE(testing_support::waitUntil([&] { return platform::FreedMemory::returns() > before; }));
    EXPECT_EQ(platform::FreedMemory::returns(), before + 1) << "a return for each close";
    // Starts at 1 because pages[0] is home, which is still on the stack.
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].isNull()) << "returned before it was freed";
    // Waits two quiet periods more, long enough for a second, unwanted return to show up in the
    // count.
    testing_support::spin(2 * platform::FreedMemory::kQuiet);
    EXPECT_EQ(platform::FreedMemory::returns(), before + 1) << "returned again with nothing closed";
}
