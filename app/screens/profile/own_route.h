#pragma once

#include <QPointer>
#include <QWidget>

namespace app {

// A route a screen opened itself (its wait dialog, its code dialog), which it closes by identity:
// never "the top one", which may belong to someone else by then.
class OwnRoute {
public:
    OwnRoute() = default;
    OwnRoute(const OwnRoute&) = delete;
    OwnRoute& operator=(const OwnRoute&) = delete;
    // A route still open when its owner goes is closed with it.
    ~OwnRoute() { close(); }

    void set(QWidget* route) {
        close();
        m_route = route;
    }
    QWidget* get() const { return m_route; }
    bool isOpen() const;
    // Takes the route off the stack wherever it is; nothing when it is already gone.
    void close();

private:
    QPointer<QWidget> m_route;
};

}  // namespace app
