#include "app/screens/profile/own_route.h"

#include "platform/ui/navigator.h"

namespace app {

bool OwnRoute::isOpen() const {
    if (!m_route) return false;
    const platform::Navigator* navigator = platform::Navigator::of(m_route);
    return navigator && navigator->contains(m_route);
}

void OwnRoute::close() {
    QPointer<QWidget> route = std::exchange(m_route, nullptr);
    if (!route) return;
    platform::Navigator* navigator = platform::Navigator::of(route);
    // Off the stack (never pushed, or the navigator is going): its owner's parent has it.
    if (!navigator || !navigator->contains(route)) return;
    if (navigator->topRoute() == route) {
        navigator->pop();
    } else {
        delete route.data();  // below another route: it leaves the stack as it goes
    }
}

}  // namespace app
