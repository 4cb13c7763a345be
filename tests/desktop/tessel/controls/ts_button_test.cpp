/*
 * Drives a button through its selection, enabling and pointer input and checks what it shows and
 * which actions it sends. Pictures and titles are stored per control state, and the display tests
 * compare the current icon or text with what was stored. The action tests register recorders for
 * events, then click, send events or call sendActions, and compare the recorded order. One test
 * changes a static state value shared by the whole program and has to put it back.
 */
#include "desktop/tessel/controls/ts_button.h"
#include "tests/desktop/tessel/controls/control_test_support.h"

#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace tessel {
namespace {

using controls_test::swatch;

// Which of the stored pictures the button shows (none for none or another).
enum class Shown { none, normal, selected, disabled };

// Gives each picture its own icon object, so the fixture can tell afterwards which of them the
// button took.
struct ButtonFixture {
    TSButton button;
    QIcon normal = swatch(Qt::red);
    QIcon selected = swatch(Qt::green);
    QIcon disabled = swatch(Qt::blue);

    ButtonFixture() { button.resize(40, 40); }

    // Identifies the icon by its cache key, which copies of a QIcon share, so no pixels need
    // comparing. A null icon and one with an unknown key both come out as none.
    Shown shown() const {
        const qint64 key = button.icon().cacheKey();
        if (button.icon().isNull()) return Shown::none;
        if (key == normal.cacheKey()) return Shown::normal;
        if (key == selected.cacheKey()) return Shown::selected;
        if (key == disabled.cacheKey()) return Shown::disabled;
        return Shown::none;
    }
};

TEST(TSButtonTest, DisplayRulesFollowSelectionAndEnabling) {
    struct Step {
        const char* what;
        std::function<void(ButtonFixture&)> act;
        Shown expected;
    };
    // The steps build on one another: each expects the selection, enabling and images left by
    // those before it, so moving or removing one changes the later results. The last step calls
    // through QWidget because setEnabled isn't virtual there; a rule placed just in a TSButton
    // method of that name would be missed.
    const std::vector<Step> steps{
        {"a new button shows nothing", [](ButtonFixture&) {}, Shown::none},
        {"an image for selected while unselected shows nothing",
         [](ButtonFixture& f) { f.button.setImage(f.selected, ControlState::selected); }, Shown::none},
        {"the normal image shows at once",
         [](ButtonFixture& f) { f.button.setImage(f.normal, ControlState::normal); }, Shown::normal},
        {"selecting shows the selected image", [](ButtonFixture& f) { f.button.setSelected(true); },
         Shown::selected},
        {"a normal image set while selected waits",
         [](ButtonFixture& f) { f.button.setImage(f.normal, ControlState::normal); }, Shown::selected},
        {"unselecting shows the normal image", [](ButtonFixture& f) { f.button.setSelected(false); },
         Shown::normal},
        {"disabling without a disabled image keeps the image",
         [](ButtonFixture& f) { f.button.setEnabled(false); }, Shown::normal},
        {"a disabled image shows on the next disabling",
         [](ButtonFixture& f) {
             // The button is already disabled by the previous step, so the repeated
             // setEnabled(false) must end with the new picture showing although the enabled state
             // doesn't change.
             f.button.setImage(f.disabled, ControlState::disabled);
             f.button.setEnabled(false);
         },
         Shown::disabled},
        {"selecting while disabled shows the selected image",
         [](ButtonFixture& f) { f.button.setSelected(true); }, Shown::selected},
        {"re-enabling a selected button shows the normal image",
         [](ButtonFixture& f) { f.button.setEnabled(true); }, Shown::normal},
        {"QWidget's own setter runs the enabled rule",
         [](ButtonFixture& f) { static_cast<QWidget&>(f.button).setEnabled(false); }, Shown::disabled},
    };
    // One fixture serves the whole table, which is what carries state from step to step.
    ButtonFixture f;
    for (const Step& step : steps) {
        step.act(f);
        EXPECT_EQ(f.shown(), step.expected) << step.what;
    }
}

TEST(TSButtonTest, RemovingTheNormalImageOfAShownNormalButtonClearsIt) {
    ButtonFixture f;
    f.button.setImage(f.normal, ControlState::normal);
    f.button.setSelected(true);  // no selected image: keeps the normal one
    EXPECT_EQ(f.shown(), Shown::normal);
    f.button.setSelected(false);
    // Passing nullopt removes the stored image. As the button is unselected and shows that image,
    // the icon has to go at once too.
    f.button.setImage(std::nullopt, ControlState::normal);
    EXPECT_EQ(f.shown(), Shown::none);
    EXPECT_FALSE(f.button.image(ControlState::normal));
}

TEST(TSButtonTest, TitlesFollowTheSameRules) {
    TSButton button;
    // A title for a state the button isn't in is stored but not shown, so the text stays empty
    // until a normal title arrives.
    button.setTitle("1.0 x", ControlState::selected);
    EXPECT_EQ(button.text(), "");
    button.setTitle("speed", ControlState::normal);
    EXPECT_EQ(button.text(), "speed");
    button.setSelected(true);
    EXPECT_EQ(button.text(), "1.0 x");
    button.setSelected(false);
    EXPECT_EQ(button.text(), "speed");
}

TEST(TSButtonTest, CombinedStatesAreKeysOfTheirOwn) {
    ButtonFixture f;
    f.button.setImage(f.selected, ControlState::selected);
    // Lookup is by the exact combination: selected with highlighted doesn't fall back to the image
    // stored for selected.
    EXPECT_FALSE(f.button.image(ControlState::selected | ControlState::highlighted));
    f.button.setImage(f.disabled, ControlState::selected | ControlState::highlighted);
    // Storing under the combination must leave the plain selected entry as it was.
    EXPECT_EQ(f.button.image(ControlState::selected)->cacheKey(), f.selected.cacheKey());
}

TEST(TSButtonTest, ReassigningTheNormalStateMovesTheNormalKey) {
    // ControlState::normal is a changeable static, so the old value is kept for restoring at the
    // end. Without that, tests run later in the same process would see the wrong normal key.
    const ControlState saved = ControlState::normal;
    ButtonFixture f;
    f.button.setImage(f.normal, ControlState::normal);     // stored under 1
    ControlState::normal = ControlState::focused;          // now 16
    f.button.setImage(f.selected, ControlState::focused);  // the normal key: shown at once
    EXPECT_EQ(f.shown(), Shown::selected);
    // Runs the unselected rule again. It must look under the present normal key, 16, and find the
    // green icon; a rule that still used 1 would bring back the red one.
    f.button.setSelected(false);
    EXPECT_EQ(f.shown(), Shown::selected);
    ControlState::normal = saved;
}

// Logs events in the order their actions run. The action returned by record() captures this, so it
// may be called only while the recorder lives; a button must find out that the target is gone
// before it calls.
struct ActionRecorder : QObject {
    std::vector<ControlEvents> sent;
    TSButton::Action record(ControlEvents event) {
        return [this, event](TSButton*) { sent.push_back(event); };
    }
};

TEST(TSButtonTest, AClickSendsOneActionTouchEndedFirst) {
    struct Case {
        const char* what;
        std::vector<ControlEvents> registered;
        std::vector<ControlEvents> expected;
    };
    // With both events registered, a click sends touchEnded and stops there. primaryAction gets
    // its turn when touchEnded has no registration, and a hover registration plays no part in a
    // click.
    const std::vector<Case> cases{
        {"both", {ControlEvents::primaryAction, ControlEvents::touchEnded}, {ControlEvents::touchEnded}},
        {"primary only", {ControlEvents::primaryAction}, {ControlEvents::primaryAction}},
        {"neither", {ControlEvents::hover}, {}},
    };
    for (const Case& c : cases) {
        ActionRecorder recorder;
        TSButton button;
        // mouseClick without a position aims at the widget's centre, so the button gets a definite
        // size first.
        button.resize(40, 40);
        for (ControlEvents event : c.registered) button.addTarget(&recorder, recorder.record(event), event);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(recorder.sent, c.expected) << c.what;
    }
}

TEST(TSButtonTest, ARegistrationWithoutALiveTargetEndsTheClick) {
    ActionRecorder recorder;
    TSButton button;
    button.resize(40, 40);
    button.addTarget(&recorder, recorder.record(ControlEvents::primaryAction), ControlEvents::primaryAction);
    // The null target still counts as a registration for touchEnded. The click picks it, finds
    // nobody to call and ends, without falling back to the live primaryAction.
    button.addTarget(nullptr, recorder.record(ControlEvents::touchEnded), ControlEvents::touchEnded);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(recorder.sent.empty());
    {
        // The recorder is destroyed at the end of this block while its registration stays in the
        // button. The next click must neither run the action, which would use a dead object, nor
        // turn to primaryAction.
        ActionRecorder gone;
        button.addTarget(&gone, gone.record(ControlEvents::touchEnded), ControlEvents::touchEnded);
    }
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(recorder.sent.empty());
}

TEST(TSButtonTest, SendActionsIgnoresEnabledAndHidden) {
    ActionRecorder recorder;
    TSButton button;
    button.addTarget(&recorder, recorder.record(ControlEvents::primaryAction), ControlEvents::primaryAction);
    // Disabled and hidden block user input, but a direct sendActions call passes both by.
    button.setEnabled(false);
    button.hide();
    button.sendActions(ControlEvents::primaryAction);
    EXPECT_EQ(recorder.sent, std::vector<ControlEvents>{ControlEvents::primaryAction});
}

TEST(TSButtonTest, EnterAndLeaveBothSendHover) {
    ActionRecorder recorder;
    TSButton button;
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers at once and takes no ownership, so the events can live on the stack and
    // the enter event can be sent twice.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &enter);  // nothing registered: nothing sent
    button.addTarget(&recorder, recorder.record(ControlEvents::hover), ControlEvents::hover);
    QCoreApplication::sendEvent(&button, &enter);
    QCoreApplication::sendEvent(&button, &leave);
    EXPECT_EQ(recorder.sent, (std::vector<ControlEvents>{ControlEvents::hover, ControlEvents::hover}));
}

TEST(TSButtonTest, RegistrationsAreOnePerEventAndRemovedWhateverTheTarget) {
    ActionRecorder first;
    ActionRecorder second;
    ActionRecorder other;
    TSButton button;
    button.addTarget(&first, first.record(ControlEvents::primaryAction), ControlEvents::primaryAction);
    // A second registration for the same event replaces the first, even though the target is
    // another object.
    button.addTarget(&second, second.record(ControlEvents::primaryAction), ControlEvents::primaryAction);
    button.sendActions(ControlEvents::primaryAction);
    EXPECT_TRUE(first.sent.empty());
    EXPECT_EQ(second.sent.size(), 1u);
    // This target was never registered, yet the registration of second goes: removal looks at the
    // event and not at the target. The count therefore stays at 1 after the next send.
    button.removeTarget(&other, ControlEvents::primaryAction);
    button.sendActions(ControlEvents::primaryAction);
    EXPECT_EQ(second.sent.size(), 1u);
}

}  // namespace
}  // namespace tessel
