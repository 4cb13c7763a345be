#pragma once

namespace app {

// Gives the session's state machines the screens they show (the snack-bar message, the welcome
// screen in place of every route): they sit below the screens and cannot include them. The
// common start calls it; calling it again changes nothing.
void installSessionScreens();

}  // namespace app
