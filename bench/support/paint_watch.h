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

// Runs the event loop until `done` or the timeout; returns `done()`.
template <typename Done>
bool spinUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

}  // namespace bench_support
