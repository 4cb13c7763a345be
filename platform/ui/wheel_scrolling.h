#pragma once

#include <QObject>

class QAbstractScrollArea;
class QWheelEvent;
class QWidget;

namespace platform {

// The desktop's scrolling rule for every scrolled view of the app, installed once on the
// application: a wheel notch moves QApplication::wheelScrollLines() lines of kLinePixels, a
// trackpad's pixel deltas move by those pixels, and Home and End take a focused view to its
// start and end (Page Up and Page Down are the views' own). A view that cannot move further
// hands the wheel to the view around it. Views with their own wheel meaning (zoom, text
// editors, the player's picture) are not scroll areas or keep it: the rule only steps in at a
// scroll area's viewport, after everything inside it declined the event.
class WheelScrolling : public QObject {
    Q_OBJECT

public:
    static constexpr int kLinePixels = 20;

    // Installs the rule on the running application; later calls change nothing.
    static void install();

    // The pixels one wheel notch moves.
    static int notchPixels();

    // Scrolls `area` so that `widget`, which lies inside it, is in view; the areas around it too.
    static void reveal(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelScrolling(QObject* parent);
    static bool scroll(QAbstractScrollArea* area, QWheelEvent* wheel);
};

}  // namespace platform
