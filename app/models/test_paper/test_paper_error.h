#pragma once

#include <stdexcept>
#include <string>

namespace app {

// A question paper or answer paper whose values cannot be used as they are: a mark or answer that
// is not a number, a time that does not add up. The whole computation fails; nothing is kept.
class TestPaperError : public std::runtime_error {
public:
    explicit TestPaperError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace app
