#include "app/screens/course_list/linked_scope_guard.h"

#include <QWidget>

#include "app/blocs/course_list/course_list_steps.h"
#include "platform/ui/navigator.h"

namespace app {

LinkedScopeGuard* LinkedScopeGuard::hold(QWidget* page, platform::Navigator* navigator) {
    return new LinkedScopeGuard(page, navigator);
}

LinkedScopeGuard::LinkedScopeGuard(QWidget* page, platform::Navigator* navigator)
    : QObject(page), m_page(page), m_navigator(navigator) {
    CourseListSteps::enterLinkedScope();
    // The stack tells first: the page below is shown again only after this, so its reload already
    // runs at home; the page itself is deleted later.
    if (navigator)
        connect(navigator, &platform::Navigator::stackChanged, this, [this] {
            if (m_navigator && !m_navigator->contains(m_page)) release();
        });
}

LinkedScopeGuard::~LinkedScopeGuard() { release(); }

void LinkedScopeGuard::release() {
    if (!m_held) return;
    m_held = false;
    CourseListSteps::leaveLinkedScope();
}

}  // namespace app
