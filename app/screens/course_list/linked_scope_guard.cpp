#include "app/screens/course_list/linked_scope_guard.h"

#include <QWidget>

#include "app/blocs/course_list/course_list_steps.h"
#include "platform/ui/navigator.h"

namespace app {

LinkedScopeGuard* LinkedScopeGuard::holdVisit(platform::Navigator* navigator, QWidget* start) {
    auto* guard = new LinkedScopeGuard(navigator, start);
    guard->check();
    return guard;
}

LinkedScopeGuard::LinkedScopeGuard(platform::Navigator* navigator, QWidget* start)
    : QObject(navigator), m_navigator(navigator), m_start(start) {
    CourseListSteps::enterLinkedScope();
    // The stack tells first: the route below is shown again only after this, so its reload
    // already runs at home.
    if (navigator) connect(navigator, &platform::Navigator::stackChanged, this, &LinkedScopeGuard::check);
}

LinkedScopeGuard::~LinkedScopeGuard() { release(); }

void LinkedScopeGuard::check() {
    if (!m_held) return;
    if (m_navigator && m_start && m_navigator->contains(m_start) && m_navigator->topRoute() != m_start)
        return;
    release();
    deleteLater();
}

void LinkedScopeGuard::release() {
    if (!m_held) return;
    m_held = false;
    CourseListSteps::leaveLinkedScope();
}

}  // namespace app
