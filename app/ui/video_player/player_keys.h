#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace app {

// The keys of a player, for its picture and every control over it: Space plays or pauses, Left
// and Right move by 1 % of the duration, and Escape leaves full screen. Nothing else is bound:
// every other key (Return on a focused button, Escape outside full screen) goes on to the screen.
class PlayerKeys : public QObject {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> playPause;
        // Moves by `steps` hundredths of the duration (negative: back); false when it cannot seek.
        std::function<bool(int steps)> seekBy;
        // Leaves full screen; false when the player is not in full screen.
        std::function<bool()> leaveFullScreen;
        // Tab brought the focus to the picture or a control: what has it should show.
        std::function<void()> focusIn;
    };

    // Watches `root` and every widget inside it, also those added later.
    PlayerKeys(QWidget* root, Actions actions, QObject* parent = nullptr);

    // A player that opens while nothing of its screen has focus takes it once the screen is up,
    // so its keys answer at once; `focus` is the widget that takes it (the picture).
    static void focusWhenShown(QWidget* player, QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    bool takes(const QKeyEvent& key) const;
    bool act(const QKeyEvent& key);

    Actions m_actions;
};

}  // namespace app
