/*
 * Keeps the selected tab index within the tabs and signals real changes only; with no tabs the
 * index stays 0.
 */
#include "app/ui/tab_controller.h"

#include <algorithm>

namespace app {

TabController::TabController(int length, int initialIndex, QObject* parent)
    : QObject(parent),
      m_length(std::max(0, length)),
      m_index(m_length == 0 ? 0 : std::clamp(initialIndex, 0, m_length - 1)) {}

void TabController::select(int index, bool animated) {
    if (m_length == 0) return;
    index = std::clamp(index, 0, m_length - 1);
    if (index == m_index) return;
    // Stored before the signal, so slots that read index() see the new value. With 3 tabs, a
    // request for 7 selects 2.
    m_index = index;
    Q_EMIT indexChanged(m_index, animated);
}

}  // namespace app
