#pragma once

#include <string>

namespace tessel {

// A chapter of a source, in seconds.
struct Chapter {
    double start = 0;
    double end = 0;
    std::string title;

    bool operator==(const Chapter&) const = default;
};

}  // namespace tessel
