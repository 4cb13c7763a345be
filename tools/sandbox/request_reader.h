#pragma once

#include <string_view>

#include "tools/sandbox/recorded_request.h"

namespace httplib {
struct Request;
}

namespace sandbox {

// Builds the record of a request from the parsed request and the bytes it came as: the header
// order, the query order and the multipart parts are taken from the bytes. Without bytes the
// parsed request alone is used.
RecordedRequest readRecordedRequest(const httplib::Request& request, std::string_view wire);

}  // namespace sandbox
