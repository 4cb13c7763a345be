#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

namespace bench_support {

// Notes whether a widget it watches has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget = nullptr) {
        if (widget) watch(widget);
    }
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Runs the event loop until `done` or the timeout; returns what `done` said last. `done` is asked again after
// at most `batch` of events (0: after each pass of the loop, for a figure that must not wait on
// the events behind the one that made it true).
template <typename Done>
bool spinUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(10),
               std::chrono::milliseconds batch = std::chrono::milliseconds(5)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    bool finished = done();
    while (!finished && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(batch.count()));
        finished = done();
    }
    return finished;
}

}  // namespace bench_support
