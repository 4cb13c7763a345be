#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {
class Navigator;
}

namespace app {

// Holds the linked context for one visit of a linked course: entered when made, left once when
// the navigator is back at the route the visit started from, or that route has gone. The visit's
// own pages may replace each other meanwhile (the identity-document gate gives way to the course
// page, say) without taking the base home from under the course.
class LinkedScopeGuard : public QObject {
    Q_OBJECT

public:
    // Owned by `navigator`; `start` is the route on top before the visit's first page opened.
    static LinkedScopeGuard* holdVisit(platform::Navigator* navigator, QWidget* start);
    ~LinkedScopeGuard() override;

    bool isHeld() const { return m_held; }

private:
    LinkedScopeGuard(platform::Navigator* navigator, QWidget* start);
    void check();
    void release();

    QPointer<platform::Navigator> m_navigator;
    QPointer<QWidget> m_start;
    bool m_held = true;
};

}  // namespace app
