#pragma once

#include "app/api/custom_network_exception.h"

namespace app {

// An answer came but not the one expected.
class BadRequestException : public CustomNetworkException {
public:
    using CustomNetworkException::CustomNetworkException;
};

}  // namespace app
