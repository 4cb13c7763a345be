/*
 * Opens dialogs and bottom sheets over a page in a Navigator and works them with mouse clicks and
 * keys. Each overlay is a route whose content is placed inside an OverlayBarrier covering the
 * navigator, so the tests reach the barrier as the content's parent. Dismissing by a click on the
 * barrier or by Escape completes the awaited result with an invalid QVariant, while nav.pop(value)
 * delivers the value, also for overlays that cannot be dismissed. Tests that depend on focus first
 * wait for the navigator to become the active window.
 */
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_barrier.h"
#include "platform/ui/overlays.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::Navigator;
using platform::RouteKind;
using testing_support::await;

namespace {

// Built without a parent, because the overlay puts it under its barrier. The line edit gives the
// tests a child to send Escape to and gives the overlay a field to focus.
QWidget* makeContent(QSize size = {300, 200}) {
    auto* content = new QWidget;
    content->setMinimumSize(size);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLineEdit);
    return content;
}

class OverlaysTest : public ::testing::Test {
protected:
    // Leaves one page on the stack, so an open overlay means a depth of 2 and a closed one a depth
    // of 1.
    void SetUp() override {
        nav.resize(800, 600);
        nav.show();
        home = new QLabel("home");
        (void)nav.push(home, "home");
    }
    Navigator nav;
    QLabel* home = nullptr;
};

enum class Dismissal { BarrierClick, Escape };

// Every case opens a new dialog over the same navigator and must end at depth 1, because the next
// case counts from there.
TEST_F(OverlaysTest, BarrierClickAndEscapeCloseOnlyDismissibleDialogs) {
    struct Case {
        const char* label;
        bool dismissible;
        Dismissal action;
        bool closes;
    };
    const Case cases[] = {
        {"dismissible, barrier", true, Dismissal::BarrierClick, true},
        {"dismissible, escape", true, Dismissal::Escape, true},
        {"modal, barrier", false, Dismissal::BarrierClick, false},
        {"modal, escape", false, Dismissal::Escape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget* content = makeContent();
        auto result = platform::showDialog(nav, content, c.dismissible);
        // Showing the dialog moved the content into its barrier; the cast checks that the parent
        // really is one.
        auto* barrier = qobject_cast<platform::OverlayBarrier*>(content->parentWidget());
        ASSERT_NE(barrier, nullptr);
        EXPECT_TRUE(home->isVisible()) << "the page stays drawn under a dialog";
        EXPECT_TRUE(barrier->isVisible());

        // A click on the dialog itself never dismisses it.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, content->geometry().center());
        EXPECT_EQ(nav.depth(), 2);

        // The point 5,5 lies outside the dialog: content of 300 by 200 centred in 800 by 600
        // starts at about 250,200. Escape goes to the line edit, so it has to work from a field
        // inside the dialog as well.
        if (c.action == Dismissal::BarrierClick)
            QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(content->findChild<QLineEdit*>(), Qt::Key_Escape);

        // Dismissal leaves no value, so the result is ready but invalid. A dialog that stayed open
        // is still closed by an explicit pop, and its "ok" reaches the awaiting side.
        if (c.closes) {
            EXPECT_EQ(nav.depth(), 1);
            ASSERT_TRUE(result.isReady());
            EXPECT_FALSE(await(std::move(result)).isValid());
        } else {
            EXPECT_EQ(nav.routeNames(), QStringList({"home", "dialog"}));
            nav.pop(QStringLiteral("ok"));
            EXPECT_EQ(await(std::move(result)), QVariant(QStringLiteral("ok")));
        }
    }
}

TEST_F(OverlaysTest, OnlyTheTopDialogIsDismissedAndTheOneBelowStaysDrawn) {
    QWidget* first = makeContent();
    auto firstResult = platform::showDialog(nav, first, true, "first");
    QWidget* second = makeContent({200, 100});
    auto secondResult = platform::showDialog(nav, second, true, "second");
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    // Clicks the barrier of the second dialog, which covers the first one too. One click must
    // close one route and leave the first result pending.
    QTest::mouseClick(second->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "first"}));
    EXPECT_TRUE(secondResult.isReady());
    EXPECT_FALSE(firstResult.isReady());
    EXPECT_TRUE(first->isVisible());
}

// A dialog is worked by keyboard alone, as a screen is: its first field has focus, Tab goes round
// its fields and buttons (never into the page below) with the mark on the focused one, Return
// presses the focused button, Escape closes it.
TEST_F(OverlaysTest, ADialogTakesTheKeyboardRule) {
    // A button can take the focus, so a Tab that escaped the dialog would have somewhere to land
    // and the loop below would notice it.
    auto* below = new QPushButton("below");
    (void)nav.push(below, "page");
    // Widgets get the keyboard focus only in the active window, and activation can take a while,
    // hence the wait.
    nav.activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::activeWindow() == &nav; }));
    auto focused = [] { return QApplication::focusWidget(); };

    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* field = new QLineEdit(form);
    auto* cancel = new QPushButton("Cancel", form);
    auto* confirm = new QPushButton("Confirm", form);
    for (QWidget* part :
         {static_cast<QWidget*>(field), static_cast<QWidget*>(cancel), static_cast<QWidget*>(confirm)})
        layout->addWidget(part);
    // The button closes the dialog through the navigator. With the form as context, the connection
    // ends when the form is destroyed.
    QObject::connect(confirm, &QPushButton::clicked, form, [&] { nav.pop(QStringLiteral("confirmed")); });
    // Not dismissible, so a result can come only from the Confirm button's pop.
    auto result = platform::showDialog(nav, form, false, "form");
    ASSERT_TRUE(testing_support::waitUntil([&] { return focused() == field; }));

    QWidgetList visited;
    // Six Tabs go round the three widgets twice, which shows that the focus wraps from Confirm
    // back to the field.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_TRUE(form->isAncestorOf(focused())) << "step " << i << " left the dialog";
        visited << focused();
    }
    EXPECT_EQ(visited, (QWidgetList{cancel, confirm, field, cancel, confirm, field}));
    // The round ended on the field, so two more Tabs pass Cancel and reach Confirm.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), confirm);
    const QWidget* mark = platform::KeyboardNavigation::focusMark(form);
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return mark->isVisible(); }));
    // The mark is looked up for the form and the button is the form's direct child, so the two
    // geometries share coordinates and need no mapping.
    EXPECT_TRUE(mark->geometry().contains(confirm->geometry())) << "the mark is around the focused button";
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(result.isReady()) << "Return pressed the focused button";
    EXPECT_EQ(await(std::move(result)), QVariant(QStringLiteral("confirmed")));

    QWidget* message = makeContent();
    auto closed = platform::showDialog(nav, message, true, "message");
    // The focus has to reach the new dialog's field before the key is sent, or Escape would go to
    // whatever had the focus before.
    ASSERT_TRUE(testing_support::waitUntil([&] { return focused() == message->findChild<QLineEdit*>(); }));
    QTest::keyClick(focused(), Qt::Key_Escape);
    ASSERT_TRUE(closed.isReady());
    EXPECT_FALSE(await(std::move(closed)).isValid());
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "page"}));
}

// A box of several lines is a field too; one that only shows text is not.
TEST_F(OverlaysTest, ADialogsBoxOfSeveralLinesTakesTheFocus) {
    nav.activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::activeWindow() == &nav; }));
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    // Read-only and first in the layout, so taking simply the first text box would pick the wrong
    // one; the focus must go on to the editable box below.
    auto* shown = new QPlainTextEdit(QStringLiteral("read me"), form);
    shown->setReadOnly(true);
    auto* box = new QPlainTextEdit(form);
    layout->addWidget(shown);
    layout->addWidget(box);
    layout->addWidget(new QPushButton("Save", form));
    auto result = platform::showDialog(nav, form, true, "typed");
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::focusWidget() == box; }));
    // Sent to whichever widget has the focus, so the text shows up in the box only if the focus is
    // truly there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("12"));
    nav.pop();
}

TEST_F(OverlaysTest, ADialogIsCentredWithinTheNavigator) {
    QWidget* content = makeContent({300, 200});
    (void)platform::showDialog(nav, content);
    // The barrier covers the navigator exactly, so its coordinates match the navigator's and the
    // two centres can be compared directly.
    EXPECT_EQ(content->parentWidget()->geometry(), nav.rect());
    EXPECT_EQ(content->geometry().center(), nav.rect().center());
    EXPECT_GE(content->width(), 300);
    EXPECT_GE(content->height(), 200);
}

// On a phone-wide window a sheet spans the width on the bottom edge; on a desktop-wide one it is a
// panel of bounded width centred over the page, rounded all round, with the same keys. It follows
// the window when it is resized across the two.
TEST_F(OverlaysTest, ABottomSheetSitsOnThePhonesBottomEdgeAndIsACentredPanelOnADesktop) {
    // Narrower than any of the windows below, so a wider result comes from the sheet's own sizing
    // and not from its content.
    QWidget* content = makeContent({100, 150});
    auto result = platform::showBottomSheet(nav, content);
    EXPECT_EQ(nav.topRouteKind(), RouteKind::BottomSheet);
    auto* barrier = qobject_cast<platform::OverlayBarrier*>(content->parentWidget());
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(home->isVisible());

    // The width decides, not the shape: 834 by 1194 is upright yet a panel, while 500 by 700 is a
    // sheet. The order goes from sheet to panel, back to sheet and to panel again, so one open
    // overlay has to switch in both directions.
    const struct {
        QSize window;
        bool panel;
    } cases[] = {{{390, 844}, false},
                 {{1280, 800}, true},
                 {{1920, 1080}, true},
                 {{500, 700}, false},
                 {{834, 1194}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        // The new layout is checked straight after the resize with no event loop in between, so
        // the barrier has to follow the navigator at once.
        nav.resize(c.window);
        EXPECT_EQ(barrier->isSheetPanel(), c.panel);
        EXPECT_GE(content->height(), 150);
        // A panel stays between 480 and 640 wide even in a window of 1920 and ends above the
        // bottom edge, whereas a sheet takes the full width and touches that edge.
        if (c.panel) {
            EXPECT_GE(content->width(), 480);
            EXPECT_LE(content->width(), 640);
            EXPECT_EQ(content->geometry().center(), nav.rect().center());
            EXPECT_LT(content->geometry().bottom(), nav.rect().bottom());
        } else {
            EXPECT_EQ(content->width(), c.window.width());
            EXPECT_EQ(content->geometry().bottom(), nav.rect().bottom());
        }
    }
    // Escape closes the panel as it closes the sheet.
    QTest::keyClick(content->findChild<QLineEdit*>(), Qt::Key_Escape);
    // The last case left the overlay as a panel, so this is the panel being closed.
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_FALSE(await(std::move(result)).isValid());

    // Like a dialog, a sheet hands the popped value to whoever awaits it.
    auto second = platform::showBottomSheet(nav, makeContent({100, 150}));
    nav.pop(7);
    EXPECT_EQ(await(std::move(second)), QVariant(7));
}

// Neither the click nor Escape may close the sheet or complete its result. Only the navigator's
// pop ends it, and with no value given the result is invalid.
TEST_F(OverlaysTest, AnUndismissibleSheetIgnoresTheBarrier) {
    QWidget* content = makeContent();
    auto result = platform::showBottomSheet(nav, content, /*dismissible=*/false);
    QTest::mouseClick(content->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(content, Qt::Key_Escape);
    EXPECT_EQ(nav.depth(), 2);
    EXPECT_FALSE(result.isReady());
    nav.pop();
    EXPECT_FALSE(await(std::move(result)).isValid());
}

}  // namespace
