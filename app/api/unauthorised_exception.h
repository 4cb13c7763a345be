#pragma once

#include "app/api/custom_network_exception.h"

namespace app {

// A sign-in answer whose own status is not 200.
class UnauthorisedException : public CustomNetworkException {
public:
    using CustomNetworkException::CustomNetworkException;
};

}  // namespace app
