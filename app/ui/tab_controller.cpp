#include "app/ui/tab_controller.h"

#include <algorithm>

namespace app {

TabController::TabController(int length, int initialIndex, QObject* parent)
    : QObject(parent), length_(std::max(0, length)),
      index_(length_ == 0 ? 0 : std::clamp(initialIndex, 0, length_ - 1)) {}

void TabController::select(int index, bool animated) {
    if (length_ == 0) return;
    index = std::clamp(index, 0, length_ - 1);
    if (index == index_) return;
    index_ = index;
    Q_EMIT indexChanged(index_, animated);
}

}  // namespace app
