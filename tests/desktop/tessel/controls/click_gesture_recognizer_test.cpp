/*
 * Sends synthetic mouse events to a plain widget and checks which of two recognisers on it
 * answers. The events run through two handlers that append a word to one shared list, so the list
 * records both what fired and in what order. Because the one-click recogniser must first see the
 * two-click one fail, a test has to let the double-click time run out before it reads the final
 * list.
 */
#include "desktop/tessel/controls/click_gesture_recognizer.h"
#include "tests/support/test_helpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace tessel {
namespace {

// A release carries no held buttons and other events carry the button itself, as Qt reports them.
// sendEvent delivers synchronously, so handlers that answer at once have run on return.
void send(QWidget* view, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(10, 12);
    QMouseEvent event(type, at, view->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

void click(QWidget* view, Qt::MouseButton button = Qt::LeftButton) {
    send(view, QEvent::MouseButtonPress, button);
    send(view, QEvent::MouseButtonRelease, button);
}

// Follows Qt's own order, in which the second press arrives as a MouseButtonDblClick and not as
// another press.
void doubleClick(QWidget* view) {
    click(view);
    send(view, QEvent::MouseButtonDblClick);
    send(view, QEvent::MouseButtonRelease);
}

// The player view's pair: one click shows or hides the controls, two play or pause.
struct ClickPair {
    // Declared before the recognisers, which take its address, so it is built first and destroyed
    // after them.
    QWidget view;
    ClickGestureRecognizer single{&view};
    ClickGestureRecognizer twice{&view};
    std::vector<std::string> seen;

    ClickPair() {
        view.resize(100, 100);
        single.setNumberOfTapsRequired(1);
        twice.setNumberOfTapsRequired(2);
        single.require(&twice);
        single.addTarget(&view, [this](ClickGestureRecognizer*) { seen.push_back("single"); });
        twice.addTarget(&view, [this](ClickGestureRecognizer*) { seen.push_back("double"); });
    }
    void settle() {
        // The extra 150 ms lets the timeout fire before the list is read.
        testing_support::spin(std::chrono::milliseconds(QApplication::doubleClickInterval() + 150));
    }
};

TEST(ClickGestureRecognizerTest, ASingleClickAnswersOnceTheDoubleClickTimeHasPassed) {
    ClickPair pair;
    click(&pair.view);
    EXPECT_TRUE(pair.seen.empty()) << "waits for a second click";
    pair.settle();
    EXPECT_EQ(pair.seen, std::vector<std::string>{"single"});
    EXPECT_EQ(pair.single.location(), QPoint(10, 12));
}

TEST(ClickGestureRecognizerTest, ADoubleClickRunsOnlyTheDoubleAction) {
    ClickPair pair;
    doubleClick(&pair.view);
    pair.settle();
    EXPECT_EQ(pair.seen, std::vector<std::string>{"double"});
}

TEST(ClickGestureRecognizerTest, OtherButtonsAndDisabledRecognisersDoNothing) {
    ClickPair pair;
    click(&pair.view, Qt::RightButton);
    pair.twice.setEnabled(false);
    doubleClick(&pair.view);  // with the double recogniser off, the first click is a single at once
    pair.settle();
    EXPECT_EQ(pair.seen, std::vector<std::string>{"single"});
}

}  // namespace
}  // namespace tessel
