#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

#include "app/base/timer_seam.h"

namespace app {

// The user's phone number moving over a player (or a PDF page) when the institute switched video
// watermarks on in the configuration held in memory. Nothing otherwise, and nothing without a
// signed-in user.
class Watermark : public QWidget {
    Q_OBJECT

public:
    explicit Watermark(bool fullPage = false, QWidget* parent = nullptr);
};

// The faint text itself: it jumps to a new random place every 5 seconds (the first jump 5 seconds
// after it is made; until then it sits in the bottom-left corner).
class WatermarkBuilder : public QWidget {
    Q_OBJECT

public:
    // A uniform real in [0, 1).
    using RandomSource = std::function<double()>;
    WatermarkBuilder(QString text, bool fullPage, RandomSource random = {}, QWidget* parent = nullptr);

    double left() const { return m_left; }
    double bottom() const { return m_bottom; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void jump();
    void place();

    bool m_fullPage;
    RandomSource m_random;
    double m_left = 0;
    double m_bottom = 0;
    QLabel* m_text = nullptr;
    TimerSeam m_timer;
};

}  // namespace app
