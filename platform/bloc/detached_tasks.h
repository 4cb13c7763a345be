#pragma once

namespace platform {

// Counts the coroutines that run detached (tasks started without waiting, state-machine
// handlers), so that a test can let the work it started end before its process exits.
class DetachedTasks {
public:
    static int running();

    // Counts one detached coroutine for as long as it lives in the coroutine's frame.
    class Running {
    public:
        Running();
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    };
};

}  // namespace platform
