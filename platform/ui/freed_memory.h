#pragma once

#include <chrono>

namespace platform {

// Gives the heap's free memory back to the system a moment after pages close. The C library
// keeps what small allocations freed for later ones: a flood of pages opened and closed left the
// program at its peak size long after the student was back at home.
class FreedMemory {
public:
    FreedMemory() = delete;

    // After the stack has been quiet this long, the free memory goes back; asks meanwhile add
    // nothing.
    static constexpr std::chrono::milliseconds kQuiet{1000};

    static void returnSoon();
    // How many returns ran in this process.
    static int returns();
};

}  // namespace platform
