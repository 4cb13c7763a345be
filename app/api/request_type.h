#pragma once

#include <QString>

namespace app {

// The request modes, in declaration order.
enum class RequestType { GET, GET_RAW, POST, POST_RAW, PUT };

// "RequestType.GET" and so on.
QString requestTypeText(RequestType type);

}  // namespace app
