#pragma once

#include <stdexcept>
#include <string>

namespace app {

// A JSON record that does not have the shape its reader requires: a missing required member or a
// member of the wrong type. The whole read fails; no partial record is built.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace app
