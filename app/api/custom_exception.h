#pragma once

#include "app/api/custom_network_exception.h"

namespace app {

// A message the operation chose.
class CustomException : public CustomNetworkException {
public:
    using CustomNetworkException::CustomNetworkException;
};

}  // namespace app
