#pragma once

// The keyboard rule lives with the navigator, which gives it to dialogs as well.
#include "platform/ui/keyboard_navigation.h"

namespace app {
using platform::KeyboardNavigation;
}  // namespace app
