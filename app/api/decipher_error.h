#pragma once

#include <stdexcept>
#include <string>

namespace app {

// An enciphered field that cannot be deciphered: no ":" separator, a piece that is not base64, an
// IV of the wrong length or a padding that does not check out.
class DecipherError : public std::runtime_error {
public:
    explicit DecipherError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace app
