#pragma once

#include <nlohmann/json.hpp>

namespace app {

// A delivery address as the order form fills it: texts under their keys, in the form's order.
using PaymentAddress = nlohmann::ordered_json;

}  // namespace app
