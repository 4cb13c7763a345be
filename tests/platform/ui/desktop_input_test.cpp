/*
 * Sends wheel and key events to real widgets and checks where scrolling and focus end up. Page
 * nests a sideways strip in a vertical scroll area for the wheel tests, and Grid puts pressable
 * cells in a scroll area for the focus tests. Both show their window in the constructor, since
 * scroll ranges and focus exist only for a laid-out, visible window. The focus tests also wait
 * until the window is active before they send keys. Expected distances are multiples of
 * WheelScrolling::notchPixels(), so they follow the platform's lines-per-notch setting.
 */
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/pressable.h"
#include "platform/ui/wheel_scrolling.h"
#include "support/test_helpers.h"
#include "tests/support/wheel_events.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::Pressable;
using platform::WheelScrolling;
using testing_support::waitUntil;
using testing_support::wheelOver;

namespace {

// A page: a tall column in a vertical scroll area, with a strip that scrolls only sideways near
// its top, as the home page holds its tiles.
struct Page {
    // Root of the widget tree: the pointers below are its descendants, which it destroys with
    // itself, so none of them is deleted by hand.
    QWidget window;
    QScrollArea* page = nullptr;
    QScrollArea* strip = nullptr;
    QLabel* line = nullptr;  // a row of the column, under the pointer in the tests
    QLabel* stripCell = nullptr;

    Page() {
        // Installed here so that each test built on a Page has the wheel handling in place; it
        // runs again for every Page, so install() has to bear repeated calls.
        WheelScrolling::install();
        window.resize(400, 600);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        page = new QScrollArea(&window);
        // The column takes the viewport's width, so the page has nothing to scroll sideways; the
        // Shift case relies on this.
        page->setWidgetResizable(true);
        outer->addWidget(page);
        auto* column = new QWidget;
        auto* rows = new QVBoxLayout(column);
        strip = new QScrollArea(column);
        strip->setFixedHeight(120);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* cells = new QWidget;
        // Much wider than the 400 pixel window but lower than the strip's 120, so the strip has a
        // long sideways range and nothing to scroll vertically.
        cells->setFixedSize(2000, 100);
        stripCell = new QLabel(u"cell"_qs, cells);
        stripCell->setGeometry(0, 0, 300, 100);
        strip->setWidget(cells);
        rows->addWidget(strip);
        for (int i = 0; i < 100; ++i) rows->addWidget(new QLabel(QString::number(i), column));
        // The strip and its cell were created before the rows, so the last label in the search is
        // row 99 and not the strip's cell.
        line = column->findChildren<QLabel*>().last();
        page->setWidget(column);
        window.show();
        // Lets the pending layout and show events run, so the scroll bars have their ranges before
        // the first wheel event arrives.
        QApplication::processEvents();
    }
    int pageAt() const { return page->verticalScrollBar()->value(); }
    int stripAt() const { return strip->horizontalScrollBar()->value(); }
};

// Each case starts on a new Page at 0. With three lines per notch, a notch is 3 * 20 = 60 pixels,
// so ten notches must reach 600, and eight steps of 15 add up to one notch of 120 and so to 60.
TEST(WheelScrolling, ANotchMovesThreeLinesAndATrackpadMovesItsPixels) {
    ASSERT_EQ(WheelScrolling::notchPixels(), QApplication::wheelScrollLines() * 20);
    struct Case {
        const char* name;
        std::vector<QPoint> angles;
        QPoint pixels;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        int page;  // where the page stands after, from 0
        int strip;
    };
    const int notch = WheelScrolling::notchPixels();
    const Case cases[] = {
        {"one notch", {{0, -120}}, {}, Qt::NoModifier, notch, 0},
        {"ten notches", std::vector<QPoint>(10, QPoint(0, -120)), {}, Qt::NoModifier, 10 * notch, 0},
        // A fine wheel's eighths of a notch add up to the same move, none of it lost.
        {"eight eighths", std::vector<QPoint>(8, QPoint(0, -15)), {}, Qt::NoModifier, notch, 0},
        {"a trackpad", {{0, -40}}, {0, -37}, Qt::NoModifier, 37, 0},
        {"shift turns it sideways: nothing to scroll sideways on the page",
         {{0, -120}},
         {},
         Qt::ShiftModifier,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        // Pixels go only with a single-event case. The trackpad case sends angle -40 together with
        // -37 pixels and must move exactly 37, which shows that the pixel distance wins over the
        // angle.
        for (QPoint angle : c.angles)
            wheelOver(page.line, angle, c.angles.size() == 1 ? c.pixels : QPoint(), c.modifiers);
        EXPECT_EQ(page.pageAt(), c.page);
        EXPECT_EQ(page.stripAt(), c.strip);
    }
}

// A strip that scrolls sideways takes a sideways stroke and Shift+wheel, and hands a plain wheel
// to the page around it; a page at its end hands it on, and back up it comes.
TEST(WheelScrolling, NestedViewsPassOnWhatTheyCannotTake) {
    Page page;
    // The positions build up through the test: with a notch of 60 the page stands at 60, then the
    // strip goes to 60 and on to 105, while the page stays at 60.
    const int notch = WheelScrolling::notchPixels();
    wheelOver(page.stripCell, QPoint(0, -120));
    EXPECT_EQ(page.pageAt(), notch) << "a plain wheel over the strip scrolls the page";
    EXPECT_EQ(page.stripAt(), 0);
    wheelOver(page.stripCell, QPoint(0, -120), {}, Qt::ShiftModifier);
    EXPECT_EQ(page.stripAt(), notch);
    wheelOver(page.stripCell, QPoint(-50, 0), QPoint(-45, 0));
    EXPECT_EQ(page.stripAt(), notch + 45);
    EXPECT_EQ(page.pageAt(), notch);

    // At the maximum a further notch down has nowhere to go and must not be stored up: the next
    // notch up moves the page back by a whole notch at once.
    page.page->verticalScrollBar()->setValue(page.page->verticalScrollBar()->maximum());
    wheelOver(page.line, QPoint(0, -120));
    EXPECT_EQ(page.pageAt(), page.page->verticalScrollBar()->maximum());
    wheelOver(page.line, QPoint(0, 120));
    EXPECT_EQ(page.pageAt(), page.page->verticalScrollBar()->maximum() - notch);
}

// A grid of pressable cells in a scrolled page.
struct Grid {
    QWidget window;
    QScrollArea* area = nullptr;
    std::vector<std::vector<QLabel*>> cells;
    // Texts of the cells in the order they were opened; a cell opened twice is listed twice.
    QStringList pressed;

    explicit Grid(int rows, int columns = 3) {
        window.resize(400, 300);
        auto* outer = new QVBoxLayout(&window);
        area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        outer->addWidget(area);
        auto* content = new QWidget;
        auto* grid = new QGridLayout(content);
        for (int r = 0; r < rows; ++r) {
            cells.emplace_back();
            for (int c = 0; c < columns; ++c) {
                auto* cell = new QLabel(u"%1,%2"_qs.arg(r).arg(c), content);
                cell->setFixedSize(100, 80);
                // The callback holds this Grid's address, so a Grid has to stay where it was built
                // and must not be copied or moved.
                Pressable::attach(cell, [this, cell] { pressed << cell->text(); });
                grid->addWidget(cell, r, c);
                cells.back().push_back(cell);
            }
        }
        area->setWidget(content);
        platform::KeyboardNavigation::attach(&window);
        window.show();
        // Activation is only requested here and may come later, which is why the tests wait for
        // activeWindow() before they use the focus.
        window.activateWindow();
    }
};

// Three Tabs from cell 0,0 pass the end of the first row and land on 1,0. Return, Space and the
// keypad's Enter, which has a key code of its own, then each open that cell, giving three equal
// entries.
TEST(Pressable, TabReachesItReturnAndSpaceOpenItAndTheRingMarksIt) {
    Grid grid(2);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &grid.window; }));
    grid.cells[0][0]->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << qobject_cast<QLabel*>(QApplication::focusWidget())->text();
    }
    EXPECT_EQ(visited, QStringList({"0,1", "0,2", "1,0"})) << "reading order";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(grid.pressed, QStringList({"1,0", "1,0", "1,0"}));

    const QWidget* ring = platform::KeyboardNavigation::focusMark(&grid.window);
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(waitUntil([&] { return ring->isVisible(); }));
    // Mapped to the window's coordinates, because a cell's own geometry is relative to the grid's
    // content and could not be compared with the ring's.
    const QRect cell(grid.cells[1][0]->mapTo(&grid.window, QPoint(0, 0)), grid.cells[1][0]->size());
    EXPECT_TRUE(ring->geometry().contains(cell));

    // A mouse press opens the cell without moving the focus (nor the ring) to it.
    EXPECT_EQ(grid.cells[0][2]->focusPolicy(), Qt::TabFocus);
}

TEST(Pressable, ArrowsMoveWithinTheGridAndScrollTheCellIntoView) {
    Grid grid(8);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &grid.window; }));
    // One key press and the cell that must hold the focus after it; each step starts where the one
    // before ended.
    struct Step {
        Qt::Key key;
        int row;
        int column;
    };
    // Up in row 0 stays in place just as Right does at the row's end, and moves up and down keep
    // the column.
    const Step steps[] = {
        {Qt::Key_Right, 0, 1}, {Qt::Key_Right, 0, 2}, {Qt::Key_Right, 0, 2},  // the row's end stays
        {Qt::Key_Down, 1, 2},  {Qt::Key_Left, 1, 1},  {Qt::Key_Up, 0, 1},
        {Qt::Key_Up, 0, 1},    {Qt::Key_Down, 1, 1},  {Qt::Key_Down, 2, 1},
        {Qt::Key_Down, 3, 1},  {Qt::Key_Down, 4, 1},  {Qt::Key_Down, 5, 1},
    };
    grid.cells[0][0]->setFocus(Qt::TabFocusReason);
    for (const Step& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        ASSERT_EQ(QApplication::focusWidget(), grid.cells[step.row][step.column])
            << "after key " << step.key << " expected " << step.row << "," << step.column;
    }
    // Row 5 begins at least 5 * 80 = 400 pixels down, below a window 300 high, so it can be in
    // view only if the area scrolled along with the focus.
    QWidget* viewport = grid.area->viewport();
    const QRect shown(grid.cells[5][1]->mapTo(viewport, QPoint(0, 0)), grid.cells[5][1]->size());
    EXPECT_TRUE(viewport->rect().contains(shown)) << "the focused cell was scrolled into view";
    EXPECT_GT(grid.area->verticalScrollBar()->value(), 0);
}

// Home and End take a focused list to its ends and the focus with it; Page Down moves a page.
TEST(WheelScrolling, PagingKeysMoveAFocusedListAndItsFocus) {
    // Grid does not install the wheel handling itself, and the paging keys are tested as part of
    // it.
    WheelScrolling::install();
    // Thirty cells of 80 pixels make at least 2400 pixels of content, so End, Home and Page Down
    // all have room to move.
    Grid grid(30, 1);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &grid.window; }));
    QScrollBar* bar = grid.area->verticalScrollBar();
    grid.cells[0][0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(QApplication::focusWidget(), grid.cells[29][0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grid.cells[0][0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    // One page step from 0 takes the first cell out of sight, so the focus must have moved too.
    // The test asks only that the focused cell is fully visible, not which one it is.
    EXPECT_EQ(bar->value(), bar->pageStep());
    const QWidget* focused = QApplication::focusWidget();
    const QRect shown(focused->mapTo(grid.area->viewport(), QPoint(0, 0)), focused->size());
    EXPECT_TRUE(grid.area->viewport()->rect().contains(shown)) << "the focus stays in sight";
}

}  // namespace
